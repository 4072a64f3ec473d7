#pragma once

#include <string>
#include <vector>

// The pictures each scene loads as it is built and enters, by asset name (the table in
// ScenePictures.cpp, which ScenePicturesTest checks against the scenes themselves). The
// flow table preloads those of the scenes that may come next.
class ScenePictures {
public:
    struct Row {
        const char* scene;
        const char* picture;
        int arg = 0;  // what the scene was built with: the introduction's page
    };
    // Empty for a scene the table does not know.
    static std::vector<std::string> of(const char* scene, int arg = 0);
};
