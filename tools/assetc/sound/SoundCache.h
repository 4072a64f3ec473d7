#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetc::sound {

// Which inputs each sound in the output tree was last built from (outRoot/.soundcache.json),
// so an unchanged line or recipe is not synthesised again.
class SoundCache {
public:
    explicit SoundCache(const std::filesystem::path& outRoot);

    // A missing or damaged cache reads as empty: everything is built again.
    void load();
    bool save() const;

    bool isCurrent(const std::string& sound, const std::string& hash) const;
    void set(const std::string& sound, const std::string& hash) { hashes_[sound] = hash; }
    void erase(const std::string& sound) { hashes_.erase(sound); }
    std::vector<std::string> sounds() const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> hashes_;
};

// FNV-1a, 64 bits, as hex: stable across machines and builds, unlike std::hash.
std::string hashText(const std::string& text);

}  // namespace assetc::sound
