#pragma once

#include <filesystem>
#include <string>

namespace assetc::test {

// A fresh temporary directory, removed with its contents at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeText(const std::filesystem::path& file, const std::string& text);
std::string readText(const std::filesystem::path& file);
// A w x h SVG with one filled circle.
std::string circleSvg(int w, int h, const std::string& colour);

// A small but complete source tree: plain, JPEG, obfuscated and aliased pictures, one sheet,
// one armature, one layout, one font and the required lists naming all of them.
void writeFixtureSources(const std::filesystem::path& src);

constexpr int kShift = 13;

}  // namespace assetc::test
