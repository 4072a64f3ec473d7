#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetc {

namespace fs = std::filesystem;

struct BuildContext {
    fs::path src;   // the asset sources (assets/)
    fs::path out;   // the runtime asset tree
    int shift = 0;  // byte shift of obfuscated pictures
    int jobs = 1;
};

// One piece of the runtime tree made from a known set of source files. It is rebuilt only
// when the hash of its inputs (and the shift, when it writes obfuscated pictures) changes or
// one of its outputs is gone.
struct BuildUnit {
    std::string id;                    // runtime path of the main output
    std::vector<fs::path> inputs;      // source files it reads
    std::vector<std::string> outputs;  // runtime paths it writes
    bool usesShift = false;
    std::function<bool(const BuildContext&)> run;
};

// Each kind of source adds its units; scanning problems are reported and make it false.
using UnitCollector = bool (*)(const BuildContext&, std::vector<BuildUnit>&);

// Runtime path of a source file: its path below `root`, minus `suffix` (e.g. ".svg").
std::string runtimePathOf(const fs::path& file, const fs::path& root, const std::string& suffix);
bool endsWith(const std::string& s, const std::string& suffix);
// Regular files below dir, sorted, so builds are repeatable.
std::vector<fs::path> filesBelow(const fs::path& dir);

}  // namespace assetc
