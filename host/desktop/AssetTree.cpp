/*
 * Locates the asset folder and reads its version, falling back to a default when nothing is found.
 */
#include "host/desktop/AssetTree.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string findAssetTree(const std::string& option, const std::string& binaryDir) {
    if (!option.empty()) return option;
    fs::path beside = fs::path(binaryDir) / "assets";
    fs::path installed = fs::path(binaryDir) / ".." / "share" / "lumafield" / "assets";
    std::error_code error;
    // The error_code overloads return false for a missing or unreadable path, where the plain ones
    // could throw. The folder beside the binary wins if both exist.
    if (!fs::is_directory(beside, error) && fs::is_directory(installed, error))
        return installed.lexically_normal().string();
    return beside.string();
}

std::string assetTreeVersion(const std::string& tree) {
    std::ifstream file(fs::path(tree) / "VERSION");
    std::string line;
    if (!std::getline(file, line) || line.empty()) return "unknown";
    return line;
}
