#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetc {

// What the last build made: per unit, the hash of its inputs and the files it wrote. Kept in
// the output tree (.assetc/cache.json) so each build directory has its own.
class BuildCache {
public:
    struct Entry {
        std::string hash;
        std::vector<std::string> outputs;
    };

    explicit BuildCache(std::filesystem::path outRoot);

    // A missing or damaged cache reads as empty: everything is rebuilt.
    void load();
    bool save() const;

    const Entry* find(const std::string& id) const;
    void set(const std::string& id, Entry entry) { entries_[id] = std::move(entry); }
    void erase(const std::string& id) { entries_.erase(id); }
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::filesystem::path file_;
    std::map<std::string, Entry> entries_;
};

}  // namespace assetc
