/*
 * Builds a throwaway copy of the asset tree, removes chosen widgets from one layout and makes the
 * copy the engine's only search path. Construction fails by exception before the search path
 * changes, and destruction points the engine back at the compiled tree.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/TempDir.h"

namespace testsupport {

// A copy of the compiled asset tree, searched instead of it while this lives, whose layout
// `file` lacks the widgets with `tags` (and all inside them).
class DamagedLayout {
public:
    DamagedLayout(const std::string& file, const std::vector<int>& tags) {
        namespace fs = std::filesystem;
        fs::copy(compiledAssetsDir(), tree_.path(), fs::copy_options::recursive);
        const std::string path = tree_.file(file);
        nlohmann::json layout = nlohmann::json::parse(std::ifstream(path));
        strip(layout["root"], tags);
        // The temporary stream is flushed and closed at the end of this statement, so the edited
        // file is complete before the engine can look for it.
        std::ofstream(path) << layout.dump();
        engine::FileUtils::instance().setSearchPaths({tree_.dir()});
    }
    // Runs before tree_ is destroyed, so the search path leaves the copy before its directory is
    // deleted.
    ~DamagedLayout() { engine::FileUtils::instance().setSearchPaths({compiledAssetsDir()}); }
    DamagedLayout(const DamagedLayout&) = delete;
    DamagedLayout& operator=(const DamagedLayout&) = delete;

private:
    static void strip(nlohmann::json& widget, const std::vector<int>& tags) {
        if (!widget.contains("children")) return;
        auto& children = widget["children"];
        for (auto it = children.begin(); it != children.end();) {
            // A widget without a tag counts as -1. The root itself is never tested.
            if (std::find(tags.begin(), tags.end(), it->value("tag", -1)) != tags.end()) {
                it = children.erase(it);
            } else {
                strip(*it, tags);
                ++it;
            }
        }
    }

    TempDir tree_{"lumafield-damaged-layout"};
};

}  // namespace testsupport
