#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The key-value settings store: one JSON object in one file. Setters change memory only;
// flush() replaces the file atomically, so a kill at any instant leaves either the old or
// the new content. A damaged file, or one above kMaxFileBytes, is renamed aside and the store
// starts empty. Keys the store does not know are kept and written back as they were.
//
// Two processes on one file (a second instance of the game on the same data folder): each
// flush writes its own temporary file and renames it over the store, so the store is always
// one whole set of values, the last writer's, and neither process sets the other's aside.
class Settings {
public:
    // The game's own keys take a few hundred bytes; a file far beyond that is not ours, and
    // reading and rewriting it on every flush would cost the player.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    explicit Settings(std::string filePath);
    // "settings.json" in the writable directory, opened on first use.
    static Settings& instance();

    // Missing keys, and keys holding another kind of value, read as the default.
    int getIntegerForKey(const std::string& key, int def = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool def = false) const;
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float def = 0) const;
    void setFloatForKey(const std::string& key, float value);
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes only when a value changed since the last read or write; true when the file holds
    // the values afterwards.
    bool flush();
    // Drops unflushed changes and reads the file again.
    void reload();

    const std::string& filePath() const { return path_; }

private:
    void setAsideDamagedFile(const char* why);
    void set(const std::string& key, nlohmann::json value);
    bool writeFile(const std::string& text);
    void removeStaleTemporaryFiles() const;

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool changed_ = false;
};

}  // namespace engine
