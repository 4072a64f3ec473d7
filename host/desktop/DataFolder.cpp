/*
 * Picks the per-user data path from two environment values by string work alone; the disk is not
 * touched, so the folder may not exist yet.
 */
#include "host/desktop/DataFolder.h"

namespace {

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

std::string under(std::string base, const std::string& rest) {
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // A base of "/" counts as empty here: "/" and "a/b/" give "/a/b/", not "//a/b/".
    return (base == "/" ? "" : base) + "/" + rest;
}

}  // namespace

std::string defaultDataFolder(const char* xdgDataHome, const char* home,
                              const std::string& organisation, const std::string& application) {
    std::string names = organisation + "/" + application + "/";
    if (isAbsolute(xdgDataHome)) return under(xdgDataHome, names);
    if (isAbsolute(home)) return under(home, ".local/share/" + names);
    return "";
}
