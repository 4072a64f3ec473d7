/*
 * Helpers for finding source files and naming their outputs: filesBelow lists a source directory,
 * and runtimePathOf turns each path found there into a runtime path.
 */
#include "tools/assetc/BuildUnit.h"

#include <algorithm>

namespace assetc {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string runtimePathOf(const fs::path& file, const fs::path& root, const std::string& suffix) {
    std::string rel = file.lexically_relative(root).generic_string();
    // With the suffix ".json", ui/title.fnt.json becomes ui/title.fnt; a path without the suffix
    // stays whole.
    if (endsWith(rel, suffix)) rel.resize(rel.size() - suffix.size());
    return rel;
}

std::vector<fs::path> filesBelow(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace assetc
