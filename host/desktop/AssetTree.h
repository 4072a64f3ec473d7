#pragma once

#include <string>

// Where the compiled asset tree is: `option` (--assets) when given; otherwise the assets
// folder beside the binary (a build folder), or else ../share/lumafield/assets from it (an
// installed prefix). With neither there, the one beside the binary, for the log line.
std::string findAssetTree(const std::string& option, const std::string& binaryDir);

// The first line of the tree's VERSION file (written by the asset compiler), or "unknown".
std::string assetTreeVersion(const std::string& tree);
