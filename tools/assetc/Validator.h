#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetc {

// What the game needs from the runtime tree, merged from assets/required/*.json.
struct Requirements {
    struct Widget {
        long long tag = -1;
        std::string type;
        bool hasParent = false;
        long long parentTag = -1;
        std::string from;  // the required file that asked for it
    };
    std::map<std::string, std::string> files;  // runtime path -> required file
    std::map<std::string, std::vector<Widget>> layouts;
    std::map<std::string, std::set<std::string>> armatures;  // name -> animations
    std::map<std::string, std::set<std::string>> sheets;     // plist -> frames
};

// Reads every *.json in dir; malformed entries are problems.
bool loadRequirements(const std::filesystem::path& dir, Requirements& req,
                      std::vector<std::string>& problems);

// Checks the tree against the requirements and its own consistency (every layout and armature
// is one the game reads, layout pictures exist, sheets parse, sounds sit at their levels). One
// line per problem, naming file, tag, animation or frame.
std::vector<std::string> validateTree(const std::filesystem::path& tree, const Requirements& req);

}  // namespace assetc
