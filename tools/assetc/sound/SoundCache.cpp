/*
 * Keeps a map from sound name to input hash and stores it as JSON in the output root. load comes
 * first, lookups and changes work on the map in memory, and nothing reaches the disk until save.
 */
#include "tools/assetc/sound/SoundCache.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace assetc::sound {

SoundCache::SoundCache(const std::filesystem::path& outRoot) : root_(outRoot) {}

void SoundCache::load() {
    hashes_.clear();
    std::ifstream in(root_ / ".soundcache.json");
    if (!in) return;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // A file of another version counts as no cache at all.
    if (doc.is_discarded() || !doc.is_object() || doc.value("version", 0) != 1) return;
    auto sounds = doc.find("sounds");
    if (sounds == doc.end() || !sounds->is_object()) return;
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        if (it.value().is_string()) hashes_[it.key()] = it.value().get<std::string>();
    }
}

bool SoundCache::save() const {
    nlohmann::json doc = {{"version", 1}, {"sounds", hashes_}};
    std::filesystem::path file = root_ / ".soundcache.json";
    // Written beside the real file and renamed over it, so a failed write leaves the previous
    // cache intact.
    std::filesystem::path part = root_ / ".soundcache.json.part";
    {
        std::ofstream out(part);
        out << doc.dump(1) << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    return !ec;
}

// The file must exist as well, so deleting an output is enough to have it rebuilt.
bool SoundCache::isCurrent(const std::string& sound, const std::string& hash) const {
    auto it = hashes_.find(sound);
    return it != hashes_.end() && it->second == hash && std::filesystem::exists(root_ / sound);
}

std::vector<std::string> SoundCache::sounds() const {
    std::vector<std::string> names;
    for (const auto& [name, hash] : hashes_) names.push_back(name);
    return names;
}

std::string hashText(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    // Unsigned, so bytes above 127 hash alike whether or not char is signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace assetc::sound
