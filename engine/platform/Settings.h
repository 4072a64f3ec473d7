#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The key-value settings store: one JSON object in one file. Setters change memory only;
// flush() replaces the file atomically, so a kill at any instant leaves either the old or
// the new content. A damaged file, or one above kMaxFileBytes, is renamed aside and the store
// starts empty. Keys the store does not know are kept and written back as they were.
//
// A file that is there but cannot be read (no permission, a fifo, a read error) is never
// written over: the store runs on defaults and saves nothing, so a child's progress in it
// waits for the next start that can read it.
//
// Two processes on one file (a second instance of the game on the same data folder): a
// flush takes the store's lock, reads what is on disk and writes back the keys this process
// changed onto it, through a temporary file of its own. Neither undoes what the other saved
// and neither sets the other's file aside. A failed write (a full disk) keeps the changes,
// and the next flush tries again.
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
    bool hasUnsavedChanges() const { return !changedKeys_.empty(); }
    // False when the file could not be read at start: then nothing is ever written.
    bool keepsChanges() const { return keepsNothingWhy_.empty(); }
    // Flushes the store instance() opened, if it did: what is left to save when the game
    // ends (an earlier save may have failed on a full disk).
    static void flushOpenInstance();

    const std::string& filePath() const { return path_; }

private:
    enum class DiskState { Object, Absent, Unreadable };

    void setAsideDamagedFile(const char* why);
    void set(const std::string& key, nlohmann::json value);
    DiskState readDisk(nlohmann::json& into, std::string& why);
    bool writeFile(const std::string& text);
    void removeStaleTemporaryFiles() const;
    void reportSaveFailure(const std::string& why);

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    std::set<std::string> changedKeys_;
    std::string keepsNothingWhy_;  // set when the store must not write
    std::string lastSaveFailure_;  // logged once until a save succeeds
    bool refusalLogged_ = false;
};

}  // namespace engine
