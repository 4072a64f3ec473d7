/*
 * Gives tests a clean game state and access to the compiled assets. Function-local statics hold
 * the writable directory and the outcome of the asset lookup, so both are set up once per process,
 * while freshInstall() can be repeated before each test.
 */
#include "testsupport/FreshInstall.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "game/core/GameData.h"
#include "game/engine-patch/ObfuscatedFiles.h"
#include "testsupport/TempDir.h"

namespace testsupport {

std::string writableDir() {
    static const TempDir dir("lumafield-data");
    static const std::string path = [] {
        // The path is read back from the engine, so callers get the form the engine itself uses.
        engine::FileUtils::instance().setWritablePath(dir.dir());
        return engine::FileUtils::instance().writablePath();
    }();
    return path;
}

std::string settingsFile() { return writableDir() + "settings.json"; }

void freshInstall() {
    writableDir();
    ::unlink(settingsFile().c_str());
    // Comes after the unlink, so no old values remain on disk to be reloaded.
    engine::Settings::instance().reload();
    GameData::purge();
}

nlohmann::json storedSettings() {
    std::ifstream in(settingsFile());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing, empty or malformed file gives a discarded value, which
    // callers can test with is_discarded().
    return nlohmann::json::parse(text.str(), nullptr, false);
}

std::string compiledAssetsDir() {
    const char* build = std::getenv("LUMAFIELD_BUILD_DIR");
    // Without the variable the result is "./assets", relative to the working directory.
    return std::string(build ? build : ".") + "/assets";
}

bool useCompiledAssets() {
    // The answer is kept for the whole process; a tree that appears later is not noticed.
    static const bool found = [] {
        std::string assets = compiledAssetsDir();
        engine::FileUtils::instance().addSearchPath(assets);
        installObfuscatedFiles();
        return std::filesystem::is_directory(assets);
    }();
    return found;
}

}  // namespace testsupport
