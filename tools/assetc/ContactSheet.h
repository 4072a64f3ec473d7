#pragma once

#include <filesystem>

namespace assetc {

// Draws PNG pages of labelled thumbnails of a runtime tree into outDir: every picture, every
// layout composited from its widget tree, and a few poses of every armature animation.
bool writeContactSheets(const std::filesystem::path& tree, const std::filesystem::path& outDir,
                        int jobs);

}  // namespace assetc
