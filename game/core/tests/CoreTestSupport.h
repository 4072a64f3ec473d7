#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One temporary writable directory per test process, with the settings store and the
// game state emptied, so every test starts as a fresh install.
namespace coretest {

std::string writableDir();
std::string settingsFile();
// Deletes the settings file, empties the store in memory and forgets GameData.
void freshInstall();
// The settings file as it is on disk.
nlohmann::json storedSettings();

// Collects trace events while alive.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<nlohmann::json> of(const std::string& ev) const;
    void clear() { events_.clear(); }

private:
    int id_;
    std::vector<nlohmann::json> events_;
};

}  // namespace coretest
