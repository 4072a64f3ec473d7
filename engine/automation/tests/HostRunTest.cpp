// The other ways the binary runs: fixed seconds, autoplay, a named first scene, flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "LumafieldProcess.h"
#include "testsupport/TempDir.h"

namespace engine::testing {
namespace {

using json = nlohmann::json;

// Parses with exceptions turned off, so a malformed line becomes a discarded JSON value in the
// list instead of ending the test. A file that can't be opened gives an empty list, which is why
// tests check for that before using back().
std::vector<json> readTrace(const std::string& path) {
    std::vector<json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        events.push_back(json::parse(line, nullptr, false));
    return events;
}

// A second of silence as 8-bit mono PCM at 8000 Hz.
void writeSilentWav(const std::string& path) {
    // One 8-bit mono sample is one byte, so a second of sound takes as many bytes as the sample
    // rate, 8000.
    const uint32_t rate = 8000, bytes = rate;
    std::ofstream out(path, std::ios::binary);
    // RIFF numbers are little-endian, so the low byte goes out first: put(8000, 4) writes 40 1f 00
    // 00.
    auto put = [&out](uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 bytes of remaining headers plus the
    // samples, 8036 here.
    put(36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    // In order: format chunk length, PCM tag, channels, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. The rate appears twice because a frame is one byte.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate, 4), put(1, 2), put(8, 2);
    out.write("data", 4);
    put(bytes, 4);
    // 8-bit PCM is unsigned with its midpoint at 0x80; zero bytes would be the lowest level, not
    // silence.
    out << std::string(bytes, char(0x80));
}

// The names of a process's threads.
std::vector<std::string> threadNames(pid_t pid) {
    std::vector<std::string> names;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // Linux keeps one directory per thread here, with the name in "comm". The iterator throws when
    // the directory can't be opened, so the process must still exist when this is called.
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name);
    }
    return names;
}

class HostRunTest : public ::testing::Test {
protected:
    // Data, assets and trace all sit under this test's own directory, so runs of different tests
    // share no saved state. These are only paths: a test that needs files in them creates the
    // folders itself.
    std::vector<std::string> base() {
        return {"--headless",        "--data-dir", dir_.file("data"),       "--assets",
                dir_.file("assets"), "--trace",    dir_.file("trace.jsonl")};
    }
    // A fixture member outlives the locals of the test body, so each LumafieldProcess has ended
    // its child before the directory is deleted.
    testsupport::TempDir dir_;
};

TEST_F(HostRunTest, SecondsRunsThatMuchGameTimeThenExits) {
    auto args = base();
    args.insert(args.end(), {"--seconds", "2.5"});
    LumafieldProcess game(args);
    EXPECT_EQ(game.wait(), 0);
    // The trace is read after wait() so that the child has finished writing it.
    auto events = readTrace(dir_.file("trace.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "exit");
    // Game time is a sum of frame lengths held in a double, hence a tolerance and not an exact
    // match.
    EXPECT_NEAR(events.back()["t"].get<double>(), 2.5, 1e-6);
}

TEST_F(HostRunTest, AutoplayTurnsThePageAndComesBack) {
    auto args = base();
    args.push_back("--autoplay");
    LumafieldProcess game(args);
    EXPECT_EQ(game.wait(), 0);
    // Each entry joins the scene's name and its transition. Comparing the whole list also catches
    // an extra scene or a wrong order.
    std::vector<std::string> scenes;
    for (const auto& e : readTrace(dir_.file("trace.jsonl"))) {
        if (e["ev"] == "scene")
            scenes.push_back(e["name"].get<std::string>() + "/" +
                             e["transition"].get<std::string>());
    }
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"DemoLayer/none", "DemoSecondLayer/page_turn_forward",
                                        "DemoLayer/tiles_off"}));
}

// Soak runs play again and again in one process and read the memory after each play; the
// demo's play ends the game with the back key, so the rounds stop there.
TEST_F(HostRunTest, AutoplayRoundsReportTheirMemoryAndStopWhenTheGameEnds) {
    auto args = base();
    args.insert(args.end(), {"--autoplay", "--rounds", "3"});
    {
        LumafieldProcess game(args, dir_.file("stderr.txt"));
        EXPECT_EQ(game.wait(), 0);
    }
    std::ifstream log(dir_.file("stderr.txt"));
    std::vector<long> memory;
    // %*d and %*f must match but store nothing, so sscanf returns 1 only when the memory figure
    // itself was read. Other log lines give 0 or EOF and are passed over.
    const char* form =
        "Autoplay: round %*d of 3 done at %*f s of game time; resident memory %ld KiB";
    for (std::string line; std::getline(log, line);) {
        long kib = 0;
        if (std::sscanf(line.c_str(), form, &kib) == 1) memory.push_back(kib);
    }
    ASSERT_EQ(memory.size(), 1u);
    EXPECT_GT(memory[0], 1000);
    auto events = readTrace(dir_.file("trace.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["ev"], "exit");
}

TEST_F(HostRunTest, SceneFlagStartsInTheNamedScene) {
    auto args = base();
    args.insert(args.end(), {"--control", "--scene", "DemoSecondLayer"});
    LumafieldProcess game(args);
    game.send("frames 1");
    EXPECT_EQ(game.send("dump")["scene"], "DemoSecondLayer");
    // Built in place of the game's own first scene, not after it.
    std::vector<std::string> scenes;
    // The answer is kept in a variable because looping straight over send("events")["events"]
    // would leave the loop with a reference into a temporary that is already destroyed.
    const auto answer = game.send("events");
    for (const auto& e : answer["events"])
        if (e["ev"] == "scene") scenes.push_back(e["name"].get<std::string>());
    EXPECT_EQ(scenes, std::vector<std::string>{"DemoSecondLayer"});
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);

    auto unknown = base();
    // If the unknown name were accepted, the run would end by itself after a second with status 0,
    // and the check below would fail as it should.
    unknown.insert(unknown.end(), {"--scene", "NoSuchLayer", "--seconds", "1"});
    LumafieldProcess bad(unknown);
    EXPECT_NE(bad.wait(), 0);
}

// Sound lengths are read from the files, so a headless run starts no audio device (SDL names
// a device's thread SDLAudio...) while its music plays.
TEST_F(HostRunTest, HeadlessRunsOpenNoAudioDevice) {
    // TempDir creates only its root and ofstream creates no folders, so the path must exist before
    // the sound file is written.
    std::filesystem::create_directories(dir_.file("assets/snd"));
    writeSilentWav(dir_.file("assets/snd/notice.mp3"));  // the second scene's music
    auto args = base();
    args.insert(args.end(), {"--control", "--scene", "DemoSecondLayer"});
    LumafieldProcess game(args);
    game.send("advance 0.5");
    std::vector<std::string> threads = threadNames(game.pid());
    // With an empty list the loop below would pass without having checked anything.
    EXPECT_FALSE(threads.empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with the prefix.
    for (const std::string& name : threads) EXPECT_NE(name.rfind("SDLAudio", 0), 0u) << name;
    game.send("quit");
    EXPECT_EQ(game.wait(), 0);
}

TEST_F(HostRunTest, HelpAndBadFlags) {
    LumafieldProcess help({"--help"});
    // Output is drained before waiting: a child whose text fills the pipe would block on its write
    // and never exit.
    std::string text = help.readAll();
    EXPECT_EQ(help.wait(), 0);
    for (const char* flag : {"--headless", "--control", "--trace", "--window", "--fullscreen",
                             "--data-dir", "--assets", "--clock", "--host-config", "--promo-base",
                             "--autoplay", "--scene", "--seconds", "--help"}) {
        EXPECT_NE(text.find(flag), std::string::npos) << flag;
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // child opens it. The value is text where the accepted file below has a number.
    std::ofstream(dir_.file("broken.json")) << "{\"openDay\": \"soon\"}";
    std::ofstream(dir_.file("good.json"))
        << R"({"openDay": 20260101, "pkgType": 1, "showAgreement": 0,
        "missing": ["showApp"], "quitOnBack": false})";
    // These are whole command lines, without base(). That matters for "--control", which is
    // refused alone but accepted together with "--headless" in the tests above.
    const std::vector<std::vector<std::string>> refused = {
        {"--no-such-flag"},
        {"--window"},
        {"--window", "960"},
        {"--window", "0x540"},
        {"--window", "axb"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--clock", "yesterday"},
        {"--control"},
        {"--headless", "--control", "--autoplay"},
        {"--headless", "--host-config", dir_.file("broken.json")},
        {"--headless", "--host-config", dir_.file("absent.json")},
        {"--headless", "--trace", dir_.file("no/such/dir/trace.jsonl"), "--seconds", "0"},
    };
    for (const auto& args : refused) {
        LumafieldProcess run(args);
        EXPECT_NE(run.wait(), 0) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
    // The counterpart of the refused list: the same kinds of flag with well-formed values must run
    // to a normal exit.
    auto ok = base();
    ok.insert(ok.end(),
              {"--host-config", dir_.file("good.json"), "--promo-base", "http://127.0.0.1:9/",
               "--window", "1280x720", "--clock", "1700000000", "--seconds", "0.5"});
    LumafieldProcess good(ok);
    EXPECT_EQ(good.wait(), 0);
}

}  // namespace
}  // namespace engine::testing
