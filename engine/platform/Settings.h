#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The key-value settings store: one JSON object in one file. Setters change memory only;
// flush() replaces the file atomically, so a kill at any instant leaves either the old or
// the new content. A damaged file is renamed aside and the store starts empty.
class Settings {
public:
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

    bool flush();
    // Drops unflushed changes and reads the file again.
    void reload();

    const std::string& filePath() const { return path_; }

private:
    void setAsideDamagedFile(const char* why);

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
