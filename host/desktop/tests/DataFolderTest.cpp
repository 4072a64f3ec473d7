// Where progress is kept without --data-dir: the XDG rules, and no folder at all rather than
// one at the filesystem's root or under the working folder.
#include <gtest/gtest.h>

#include "host/desktop/DataFolder.h"

namespace {

TEST(DataFolderTest, FollowsTheXdgRulesAndNeverFallsBackToRootOrTheWorkingFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share/quillfen/lumafield/"},
        {"", "/home/ann", "/home/ann/.local/share/quillfen/lumafield/"},
        {"/data/ann", "/home/ann", "/data/ann/quillfen/lumafield/"},
        {"/data/ann/", nullptr, "/data/ann/quillfen/lumafield/"},
        {"data", "/home/ann", "/home/ann/.local/share/quillfen/lumafield/"},  // relative: ignored
        {"./data", nullptr, ""},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "", ""},
        {nullptr, "home/ann", ""},
        {nullptr, "/", "/.local/share/quillfen/lumafield/"},
        {"/", nullptr, "/quillfen/lumafield/"},  // named outright by the user
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(defaultDataFolder(c.xdgDataHome, c.home, "quillfen", "lumafield"), c.folder);
    }
}

}  // namespace
