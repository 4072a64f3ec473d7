/*
 * Checks how the host's JSON settings file is read: which keys reach which fields, what an absent
 * key defaults to, and which files are refused. The tests write a file into a temporary folder,
 * load it into a fresh HostConfig and look at the fields, or at the error text when load returns
 * false. A refused load has to leave the passed config as it was and fill in a reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "host/desktop/HostConfig.h"
#include "testsupport/TempDir.h"

namespace {

class HostConfigTest : public ::testing::Test {
protected:
    // Replaces the one test file and returns its path. The stream is a temporary, closed at the
    // end of its statement, so the text is in the file before load opens it.
    std::string write(const std::string& text) {
        std::ofstream(path_) << text;
        return path_.string();
    }
    testsupport::TempDir temp_{"host-config"};
    // Initialised from temp_, so it has to stay declared after it.
    std::filesystem::path path_ = temp_.file("host-config.json");
};

TEST_F(HostConfigTest, ReadsEveryKeyAndDefaultsTheRest) {
    HostConfig c;
    std::string error;
    ASSERT_TRUE(HostConfig::load(write(R"({"openDay": 20260101, "pkgType": 1, "showAgreement": 0,
        "missing": ["showApp", "getOpenday"], "quitOnBack": true})"),
                                 c, error))
        << error;
    EXPECT_EQ(c.openDay, 20260101);
    EXPECT_EQ(c.pkgType, 1);
    EXPECT_EQ(c.showAgreement, 0);
    EXPECT_TRUE(c.isMissing("showApp"));
    EXPECT_TRUE(c.isMissing("getOpenday"));
    EXPECT_FALSE(c.isMissing("info"));
    EXPECT_TRUE(c.quitsOnBack(true));

    HostConfig d;
    ASSERT_TRUE(HostConfig::load(write("{}"), d, error));
    EXPECT_EQ(d.openDay, 0);
    EXPECT_EQ(d.pkgType, 0);
    EXPECT_EQ(d.showAgreement, 1);
    EXPECT_TRUE(d.missing.empty());
    EXPECT_FALSE(d.quitsOnBack(true));  // headless: the request is recorded, the game goes on
    EXPECT_TRUE(d.quitsOnBack(false));
}

TEST_F(HostConfigTest, BrokenFilesAreRefusedAndLeaveTheConfigAlone) {
    const char* bad[] = {
        "", "[1, 2]", "{\"openDay\": 1", "{\"openDay\": \"20260101\"}", "{\"pkgType\": 1.5}",
        "{\"openDay\": 99999999999}", "{\"missing\": \"showApp\"}", "{\"missing\": [1]}",
        "{\"quitOnBack\": 1}", "{\"openday\": 1}",
        // beyond 2^63: read as signed these would wrap to -1 and to INT64_MIN
        "{\"openDay\": 18446744073709551615}", "{\"pkgType\": 9223372036854775808}"};
    for (const char* text : bad) {
        HostConfig c;
        // A value no default gives, so a load that stores as it parses shows: the cut-off
        // {"openDay": 1 would leave 1 here.
        c.openDay = 42;
        std::string error;
        EXPECT_FALSE(HostConfig::load(write(text), c, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(c.openDay, 42) << text;
    }
    HostConfig c;
    std::string error;
    EXPECT_FALSE(HostConfig::load("/nonexistent/host.json", c, error));
}

// Only a regular file of a sensible size is read: a device would fill the memory, a fifo
// would hold the start for ever. Each refusal says why.
TEST_F(HostConfigTest, OnlyARegularFileOfSensibleSizeIsRead) {
    std::filesystem::path fifo = temp_.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::path large = temp_.file("large.json");
    // Valid JSON padded with spaces to 13 + 65536 + 1 = 65550 bytes, so its size is the only
    // ground to refuse it.
    std::ofstream(large) << "{\"openDay\": 1" << std::string(HostConfig::kMaxFileBytes, ' ') << "}";
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"/dev/zero", "not a regular file"},           {fifo.string(), "not a regular file"},
        {temp_.path().string(), "not a regular file"}, {large.string(), "larger than 65536 bytes"},
        {"/nonexistent/host.json", "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HostConfig config;
        std::string error;
        EXPECT_FALSE(HostConfig::load(c.path, config, error));
        EXPECT_EQ(error, "cannot read " + c.path + ": " + c.why);
    }
}

}  // namespace
