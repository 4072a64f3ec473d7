#pragma once

#include "tools/assetc/sound/SoundFacts.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetc::sound {

// Which inputs each sound in the output tree was last built from, and what it measured
// (outRoot/.soundcache.json), so an unchanged line or recipe is not synthesised again. The
// speakers' own voices, measured for comparison, are kept the same way.
class SoundCache {
public:
    explicit SoundCache(const std::filesystem::path& outRoot);

    // A missing, damaged or older cache reads as empty: everything is built again.
    void load();
    bool save() const;

    bool isCurrent(const std::string& sound, const std::string& hash) const;
    void set(const std::string& sound, const std::string& hash, const SoundFacts& facts) {
        sounds_[sound] = {hash, facts};
    }
    void erase(const std::string& sound) { sounds_.erase(sound); }
    std::vector<std::string> sounds() const;
    const SoundFacts* facts(const std::string& sound) const;

    // The synthesiser's own voice of a speaker, under the hash of what it was made from.
    const VoiceTraits* bareVoice(const std::string& speaker, const std::string& hash) const;
    void setBareVoice(const std::string& speaker, const std::string& hash,
                      const VoiceTraits& traits) {
        bareVoices_[speaker] = {hash, traits};
    }

private:
    struct Sound {
        std::string hash;
        SoundFacts facts;
    };
    struct Bare {
        std::string hash;
        VoiceTraits traits;
    };
    std::filesystem::path root_;
    std::map<std::string, Sound> sounds_;
    std::map<std::string, Bare> bareVoices_;
};

// FNV-1a, 64 bits, as hex: stable across machines and builds, unlike std::hash.
std::string hashText(const std::string& text);

}  // namespace assetc::sound
