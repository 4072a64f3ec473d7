#pragma once

#include <string>

// Where the game keeps a child's progress when --data-dir names no folder, by the XDG rules:
// $XDG_DATA_HOME/ORG/APP, else $HOME/.local/share/ORG/APP. Each counts only when it is an
// absolute path: a relative XDG_DATA_HOME is ignored, and an empty or relative HOME would put
// the profile at the filesystem's root or under whatever folder the game was started in.
// "" when neither is usable (either may be null, as getenv gives them).
std::string defaultDataFolder(const char* xdgDataHome, const char* home,
                              const std::string& organisation, const std::string& application);
