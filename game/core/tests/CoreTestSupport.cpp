/*
 * Gives the core tests a private directory, a way back to the fresh-install state and a recorder
 * for trace events. The directory is made at first use and shared by the whole process;
 * freshInstall only clears the settings in it.
 */
#include "game/core/tests/CoreTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "game/core/GameData.h"

namespace coretest {

std::string writableDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/lumafield-core-XXXXXX";
        // mkdtemp fills in the X's in place, hence the local array.
        std::string made = mkdtemp(pattern);
        engine::FileUtils::instance().setWritablePath(made);
        return engine::FileUtils::instance().writablePath();
    }();
    return dir;
}

std::string settingsFile() { return writableDir() + "settings.json"; }

void freshInstall() {
    // Called for its effect: the writable path must point to the temporary directory before the
    // settings are reloaded.
    writableDir();
    ::unlink(settingsFile().c_str());
    engine::Settings::instance().reload();
    GameData::purge();
}

nlohmann::json storedSettings() {
    std::ifstream in(settingsFile());
    std::stringstream text;
    text << in.rdbuf();
    // Without exceptions, a missing or broken file gives a discarded value.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TraceCapture::TraceCapture()
    : id_(engine::addTraceSink([this](const nlohmann::json& e) { events_.push_back(e); })) {}

TraceCapture::~TraceCapture() { engine::removeTraceSink(id_); }

std::vector<nlohmann::json> TraceCapture::of(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

}  // namespace coretest
