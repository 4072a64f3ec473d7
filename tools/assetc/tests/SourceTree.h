#pragma once

#include <filesystem>
#include <string>

#include "testsupport/TempDir.h"

namespace assetc::test {

using testsupport::TempDir;

void writeText(const std::filesystem::path& file, const std::string& text);
std::string readText(const std::filesystem::path& file);
// A w x h SVG with one filled circle.
std::string circleSvg(int w, int h, const std::string& colour);

// A small but complete source tree: plain, JPEG, obfuscated and aliased pictures, one sheet,
// one armature, one layout, one font and the required lists naming all of them.
void writeFixtureSources(const std::filesystem::path& src);

constexpr int kShift = 13;

}  // namespace assetc::test
