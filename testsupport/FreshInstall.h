#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The game as freshly installed: one temporary writable directory per test process, the
// settings store and the game state emptied, and the compiled asset tree.
namespace testsupport {

// The process's writable directory, made and set on first use, removed at exit.
std::string writableDir();
std::string settingsFile();
// Deletes the settings file, empties the store in memory and forgets GameData.
void freshInstall();
// The settings file as it is on disk.
nlohmann::json storedSettings();
// Searches the build's compiled asset tree, with the obfuscated picture reads; false when
// the tree is missing (the `assets` target was not built).
bool useCompiledAssets();
// Where that tree is.
std::string compiledAssetsDir();

}  // namespace testsupport
