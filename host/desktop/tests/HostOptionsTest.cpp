/*
 * Checks the command line parser and its help text. Argument lists go through parse(), which
 * builds an argv much as main would receive it, and the tests then read the filled HostOptions or
 * the error. Accepted flags are checked field by field; refused ones only need a false result and
 * some reason, not a fixed wording. The help test works on the text of hostUsage() alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/HostOptions.h"

namespace {

// Puts a program name in front, since argv[0] is not an option, and hands over pointers into args.
// The insert comes before the pointers are taken because it can move the strings. Unlike main's
// argv, this one has no null after the last entry, so the parser has to stop at argc.
bool parse(std::vector<std::string> args, HostOptions& o, std::string& error) {
    args.insert(args.begin(), "lumafield");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseHostOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(HostOptionsTest, EveryFlagLandsInItsField) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless",
                       "--control",
                       "--trace",
                       "t.jsonl",
                       "--window",
                       "1024x768",
                       "--fullscreen",
                       "--data-dir",
                       "d",
                       "--assets",
                       "a",
                       "--clock",
                       "1700000000",
                       "--host-config",
                       "h.json",
                       "--promo-base",
                       "http://127.0.0.1:8080/",
                       "--scene",
                       "HomeLayer",
                       "--lang",
                       "DE_at",
                       "--seconds",
                       "2.5",
                       "--renderer",
                       "opengl"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless && o.control && o.fullscreen);
    EXPECT_FALSE(o.autoplay || o.help);
    EXPECT_EQ(o.tracePath, "t.jsonl");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.clockEpoch, 1700000000);
    EXPECT_EQ(o.hostConfigPath, "h.json");
    EXPECT_EQ(o.promoBase, "http://127.0.0.1:8080/");
    EXPECT_EQ(o.scene, "HomeLayer");
    // DE_at is cut to its language part and lowercased.
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.renderer, engine::RenderBackend::OpenGL);

    HostOptions defaults;
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_EQ(defaults.width, 960);
    EXPECT_EQ(defaults.height, 540);
    // clockEpoch and seconds are optionals, tested here for being set at all; a default of 0 would
    // fail too.
    EXPECT_FALSE(defaults.clockEpoch || defaults.seconds || defaults.headless);
    EXPECT_EQ(defaults.renderer, engine::RenderBackend::Software);
    EXPECT_EQ(defaults.language, "");

    // Needs a parse of its own: --frame-times is refused with --headless, and --autoplay with
    // --control.
    HostOptions window;
    ASSERT_TRUE(parse({"--autoplay", "--frame-times", "f.txt"}, window, error)) << error;
    EXPECT_EQ(window.frameTimesPath, "f.txt");
    EXPECT_EQ(defaults.frameTimesPath, "");
}

TEST(HostOptionsTest, BadValuesAreRefusedWithAReason) {
    // Some rows fail on the combination, not on a value: --rounds 5 is refused with --headless
    // alone and with --autoplay alone, so it needs both, and --control needs --headless but
    // excludes --autoplay.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--trace"},
        {"--window", "960x"},
        {"--window", "x540"},
        {"--window", "-5x5"},
        {"--window", "99999x5"},
        {"--window", "960x540x3"},
        {"--clock", "-1"},
        {"--clock", "12abc"},
        {"--clock", "253402300800"},
        {"--clock", "7000000000000"},
        {"--clock", "9223372036854775807"},
        {"--headless", "--autoplay", "--rounds", "0"},
        {"--headless", "--rounds", "5"},
        {"--autoplay", "--rounds", "5"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "-0.5"},
        {"--seconds", "1e300"},
        {"--control"},
        {"--headless", "--control", "--autoplay"},
        {"--headless", "--renderer", "vulkan"},
        {"--renderer", "software"},  // a window has its own renderer
        {"--frame-times"},
        {"--headless", "--frame-times", "f.txt"},  // virtual frames have no work time
        {"--lang"},
        {"--lang", "d"},
        {"--lang", "deutsch"},
        {"--lang", "../de"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// A parent reads --help for the window and the profile; the flags of tests and tools follow
// under their own heading, and no flag is left out.
TEST(HostOptionsTest, HelpListsThePlayersFlagsFirstAndTheTestingFlagsApart) {
    const std::string usage = hostUsage();
    const size_t playing = usage.find("\nPlaying:\n");
    const size_t testing = usage.find("\nTesting and tools:\n");
    ASSERT_NE(playing, std::string::npos);
    ASSERT_NE(testing, std::string::npos);
    ASSERT_LT(playing, testing);
    // Matches a flag only at the start of a help line, indented by two spaces and followed by one,
    // so a mention inside another flag's description does not count. The position is then compared
    // with the testing heading, which is why the order of the headings is asserted first.
    auto section = [&](const std::string& flag) {
        size_t at = usage.find("\n  " + flag + " ");
        return at == std::string::npos ? "missing" : at < testing ? "playing" : "testing";
    };
    for (const char* flag :
         {"--fullscreen", "--window", "--data-dir", "--lang", "--version", "--help"})
        EXPECT_STREQ(section(flag), "playing") << flag;
    for (const char* flag :
         {"--headless", "--control", "--autoplay", "--trace", "--seconds", "--rounds", "--scene",
          "--clock", "--host-config", "--promo-base", "--renderer", "--assets", "--frame-times"})
        EXPECT_STREQ(section(flag), "testing") << flag;
}

}  // namespace
