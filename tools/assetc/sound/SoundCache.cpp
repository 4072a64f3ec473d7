/*
 * Remembers between builds which input hash each sound was made from and what it measured, in two
 * maps that mirror one JSON file. load has to run before the lookups, or they find nothing; set
 * and erase then change only memory, and save writes both maps out. A lookup that misses or meets
 * another hash makes the builder do that work again.
 */
#include "tools/assetc/sound/SoundCache.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace assetc::sound {

SoundCache::SoundCache(const std::filesystem::path& outRoot) : root_(outRoot) {}

// Version 2 added what each sound measured.
constexpr int kCacheVersion = 2;

void SoundCache::load() {
    sounds_.clear();
    bareVoices_.clear();
    std::ifstream in(root_ / ".soundcache.json");
    if (!in) return;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("version", 0) != kCacheVersion) return;
    auto sounds = doc.find("sounds");
    if (sounds != doc.end() && sounds->is_object()) {
        for (auto it = sounds->begin(); it != sounds->end(); ++it) {
            Sound sound;
            // The non-const operator[] adds a null for a missing key, so an entry lacking its hash
            // or facts fails these tests and is dropped alone; the others still load.
            if (!it->is_object() || !(*it)["hash"].is_string() ||
                !fromJson((*it)["facts"], sound.facts))
                continue;
            sound.hash = (*it)["hash"].get<std::string>();
            sounds_[it.key()] = sound;
        }
    }
    auto bare = doc.find("bareVoices");
    if (bare != doc.end() && bare->is_object()) {
        for (auto it = bare->begin(); it != bare->end(); ++it) {
            Bare voice;
            if (!it->is_object() || !(*it)["hash"].is_string() ||
                !fromJson((*it)["voice"], voice.traits))
                continue;
            voice.hash = (*it)["hash"].get<std::string>();
            bareVoices_[it.key()] = voice;
        }
    }
}

bool SoundCache::save() const {
    nlohmann::json sounds = nlohmann::json::object();
    for (const auto& [name, sound] : sounds_)
        sounds[name] = {{"hash", sound.hash}, {"facts", toJson(sound.facts)}};
    nlohmann::json bare = nlohmann::json::object();
    for (const auto& [speaker, voice] : bareVoices_)
        bare[speaker] = {{"hash", voice.hash}, {"voice", toJson(voice.traits)}};
    nlohmann::json doc = {{"version", kCacheVersion}, {"sounds", sounds}, {"bareVoices", bare}};
    std::filesystem::path file = root_ / ".soundcache.json";
    // Written beside the real file and renamed over it, so a failed write leaves the previous
    // cache in place. The inner block closes the stream before the rename.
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

bool SoundCache::isCurrent(const std::string& sound, const std::string& hash) const {
    auto it = sounds_.find(sound);
    // A matching hash is not enough: an output deleted from the tree has to be made again.
    return it != sounds_.end() && it->second.hash == hash && std::filesystem::exists(root_ / sound);
}

// The names are copies, so a caller can erase entries while walking the list.
std::vector<std::string> SoundCache::sounds() const {
    std::vector<std::string> names;
    for (const auto& [name, sound] : sounds_) names.push_back(name);
    return names;
}

const SoundFacts* SoundCache::facts(const std::string& sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? nullptr : &it->second.facts;
}

const VoiceTraits* SoundCache::bareVoice(const std::string& speaker,
                                         const std::string& hash) const {
    auto it = bareVoices_.find(speaker);
    return it != bareVoices_.end() && it->second.hash == hash ? &it->second.traits : nullptr;
}

std::string hashText(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    // Unsigned, so a byte such as 0xC3 is mixed in as 195 rather than sign-extended across the
    // upper bits.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace assetc::sound
