#pragma once

#include "tools/assetc/Surface.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace assetc {

// A picture region: a whole picture file or one frame of a sheet.
struct PictureRegion {
    SDL_Surface* surface = nullptr;
    SDL_Rect rect{0, 0, 0, 0};
    explicit operator bool() const { return surface != nullptr; }
};

// Pictures of a runtime tree for drawing, loaded once and shared between threads.
// Obfuscated pictures are restored by reading the shift off their first byte (a PNG starts
// with 0x89, a JPEG with 0xFF), so no shift has to be passed in.
class TreePictures {
public:
    explicit TreePictures(std::filesystem::path tree);

    PictureRegion file(const std::string& runtimePath);
    // A frame name from any sheet of the tree; the sheet's picture is the file with the
    // plist's stem beside it.
    PictureRegion frame(const std::string& name);
    // A frame of one particular sheet.
    PictureRegion frameOf(const std::string& plistPath, const std::string& name);

private:
    void indexFrames();

    std::filesystem::path tree_;
    std::mutex mutex_;
    std::map<std::string, Surface> loaded_;
    bool indexed_ = false;
    struct FrameRef {
        std::string picture;
        SDL_Rect rect;
    };
    std::map<std::string, FrameRef> frames_;                          // first sheet wins
    std::map<std::string, std::map<std::string, FrameRef>> bySheet_;  // plist -> frames
};

}  // namespace assetc
