#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "testsupport/TempDir.h"
#include "testsupport/TraceCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsTest : public ::testing::Test {
protected:
    std::vector<fs::path> temporaryFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.json.tmp"))
                found.push_back(e.path());
        return found;
    }

    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.json.damaged-"))
                found.push_back(e.path());
        return found;
    }

    // A process of its own that opens the store and, `flushes` times, makes its change
    // number g (from 1) and flushes it; it exits with 0 once all are saved, 2 at the first
    // flush that fails, and dies with this process. -1 if it could not be started.
    pid_t writer(int flushes, const std::function<void(Settings&, int g)>& change) const {
        pid_t child = fork();
        if (child != 0) return child;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setStderrLogging(false);
        Settings s(file.string());
        for (int g = 1; g <= flushes; ++g) {
            change(s, g);
            if (!s.flush()) _exit(2);
        }
        _exit(0);
    }

    testsupport::TempDir temp{"lumafield-settings"};
    fs::path dir = temp.path();
    fs::path file = dir / "settings.json";
};

TEST_F(SettingsTest, ValuesSurviveFlushAndReopen) {
    {
        Settings s(file.string());
        s.setIntegerForKey("gz_task_idx", 3);
        s.setIntegerForKey("negative", -2147483647 - 1);
        s.setBoolForKey("backGroundMusic", false);
        s.setBoolForKey("sound", true);
        s.setFloatForKey("volume", 0.35f);
        s.setStringForKey("lastLoadDate", "2026_01_02");
        s.setStringForKey("utf8", "\xe6\xad\xa4\xe5\x87\xbd");
        EXPECT_TRUE(s.flush());
    }
    Settings s(file.string());
    EXPECT_EQ(s.getIntegerForKey("gz_task_idx"), 3);
    EXPECT_EQ(s.getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_FALSE(s.getBoolForKey("backGroundMusic", true));
    EXPECT_TRUE(s.getBoolForKey("sound"));
    EXPECT_FLOAT_EQ(s.getFloatForKey("volume"), 0.35f);
    EXPECT_EQ(s.getStringForKey("lastLoadDate"), "2026_01_02");
    EXPECT_EQ(s.getStringForKey("utf8"), "\xe6\xad\xa4\xe5\x87\xbd");
    // The file is one plain JSON object.
    json onDisk = json::parse(readText(file));
    EXPECT_TRUE(onDisk.is_object());
    EXPECT_EQ(onDisk["gz_task_idx"], 3);
}

TEST_F(SettingsTest, MissingAndMismatchedKeysReadAsTheDefault) {
    writeText(file, R"({"text": "7", "flag": 1, "big": 4294967296, "frac": 2.75, "num": 5})");
    Settings s(file.string());
    EXPECT_EQ(s.getIntegerForKey("absent"), 0);
    EXPECT_EQ(s.getIntegerForKey("absent", 9), 9);
    EXPECT_FALSE(s.getBoolForKey("absent"));
    EXPECT_TRUE(s.getBoolForKey("absent", true));
    EXPECT_EQ(s.getFloatForKey("absent"), 0.f);
    EXPECT_EQ(s.getStringForKey("absent"), "");
    EXPECT_EQ(s.getStringForKey("absent", "d"), "d");
    EXPECT_EQ(s.getIntegerForKey("text", -1), -1);
    EXPECT_TRUE(s.getBoolForKey("flag", true));  // a number is not a boolean
    EXPECT_FALSE(s.getBoolForKey("flag", false));
    EXPECT_EQ(s.getIntegerForKey("big", -1), -1);  // does not fit an int
    EXPECT_EQ(s.getIntegerForKey("frac"), 2);
    EXPECT_FLOAT_EQ(s.getFloatForKey("num"), 5.f);
    EXPECT_EQ(s.getStringForKey("num", "d"), "d");
}

TEST_F(SettingsTest, SettersChangeMemoryOnlyUntilFlush) {
    Settings s(file.string());
    s.setIntegerForKey("a", 1);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(s.flush());
    s.setIntegerForKey("a", 2);
    EXPECT_EQ(s.getIntegerForKey("a"), 2);
    s.reload();
    EXPECT_EQ(s.getIntegerForKey("a"), 1);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

TEST_F(SettingsTest, FlushIsTraced) {
    testsupport::TraceCapture trace;
    Settings s(file.string());
    s.flush();
    const auto& events = trace.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["ev"], "settings");
    EXPECT_EQ(events[0]["op"], "flush");
    EXPECT_TRUE(events[0].contains("t"));
}

TEST_F(SettingsTest, FlushThatCannotWriteSaysSo) {
    writeText(dir / "blocker", "a file, not a directory");
    Settings s((dir / "blocker" / "settings.json").string());
    s.setIntegerForKey("a", 1);
    LogCapture logs;
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(logs.lines().empty());
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndReadsEmpty) {
    const char* damaged[] = {
        "{\"gz_task_idx\": 3",          // cut short
        "",                             // empty
        "[1, 2, 3]",                    // not an object
        "\"text\"",                     //
        "{\"a\": 1, \"b\": [1, 2]}",    // a value the store never writes
        "{\"a\": {\"nested\": true}}",  //
        "{\"a\": null}",                //
        "\x89PNG\r\n\x1a\n garbage",    // not text at all
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        for (const auto& old : setAside()) fs::remove(old);
        writeText(file, text);
        LogCapture logs;
        Settings s(file.string());
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(s.getIntegerForKey("gz_task_idx", -5), -5);
        EXPECT_EQ(s.getIntegerForKey("a"), 0);
        EXPECT_FALSE(fs::exists(file));
        auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(aside[0]), text);  // kept as it was, for a look later
        // The store carries on: a flush writes a good file again.
        s.setIntegerForKey("gz_task_idx", 1);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(Settings(file.string()).getIntegerForKey("gz_task_idx"), 1);
    }
}

TEST_F(SettingsTest, FlushWithoutAChangeLeavesTheFileAlone) {
    writeText(file, "{\"peer\": \"theirs\", \"a\": 1}");
    Settings s(file.string());
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    ino_t before = inode();
    s.setIntegerForKey("a", 1);  // the value it already has
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(inode(), before);
    s.setIntegerForKey("a", 2);
    ASSERT_TRUE(s.flush());
    EXPECT_NE(inode(), before);
    // A key this game does not know is kept for whoever wrote it.
    json content = json::parse(readText(file));
    EXPECT_EQ(content["peer"], "theirs");
    EXPECT_EQ(content["a"], 2);
}

TEST_F(SettingsTest, OversizedFileIsSetAsideUnread) {
    writeText(file, "{\"stray\": \"" + std::string(Settings::kMaxFileBytes, 'x') + "\", \"a\": 1}");
    LogCapture logs;
    Settings s(file.string());
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(s.getIntegerForKey("a", -1), -1);
    EXPECT_EQ(setAside().size(), 1u);
    EXPECT_FALSE(fs::exists(file));
}

// A second instance of the game on the same data folder: both flush all the time while a
// third process starts up again and again. Every start must find one whole store, never
// one it takes for damaged.
TEST_F(SettingsTest, TwoWritersNeverLeaveADamagedStore) {
    constexpr int kFlushes = 400;
    constexpr size_t kPad = 16 * 1024;
    for (int w = 0; w < 2; ++w) {
        pid_t child = writer(kFlushes, [&](Settings& s, int g) {
            s.setIntegerForKey("writer" + std::to_string(w), g);
            s.setStringForKey("pad", std::string(kPad, char('a' + g % 26)));
        });
        ASSERT_GE(child, 0);
    }
    int starts = 0, finished = 0;
    while (finished < 2) {
        Settings start(file.string());
        ++starts;
        ASSERT_TRUE(setAside().empty()) << "start " << starts << " found a damaged store";
        int status = 0;
        if (waitpid(-1, &status, WNOHANG) > 0) {
            ++finished;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "writer status " << status;
        }
    }
    EXPECT_TRUE(temporaryFiles().empty());
    json content = json::parse(readText(file), nullptr, false);
    ASSERT_TRUE(content.is_object());
    EXPECT_TRUE(content.value("writer0", 0) == kFlushes || content.value("writer1", 0) == kFlushes);
    RecordProperty("starts", starts);
}

// A store that is there but cannot be read may hold a child's progress: the game plays on
// defaults, writes nothing over it, and says so once.
TEST_F(SettingsTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    const std::string progress = "{\"gz_task_idx\": 5, \"isFirstTime\": false}";
    struct Case {
        const char* name;
        std::function<bool()> make;  // false: not possible here
    };
    const Case cases[] = {
        {"no permission",
         [&] {
             writeText(file, progress);
             fs::permissions(file, fs::perms::none);
             return ::geteuid() != 0;  // root reads it anyway
         }},
        {"a fifo", [&] { return ::mkfifo(file.c_str(), 0644) == 0; }},
        {"a directory", [&] { return fs::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        if (!c.make()) continue;
        auto type = fs::symlink_status(file).type();
        LogCapture logs;
        Settings s(file.string());  // a fifo must not hold the start
        EXPECT_FALSE(s.keepsChanges());
        EXPECT_EQ(s.getIntegerForKey("gz_task_idx", -1), -1);
        s.setIntegerForKey("gz_task_idx", 0);
        s.setBoolForKey("isFirstTime", false);
        EXPECT_FALSE(s.flush());
        EXPECT_FALSE(s.flush());
        EXPECT_EQ(logs.lines().size(), 2u);  // one for the read, one for the refusal
        EXPECT_TRUE(logs.contains("saving nothing"));
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        EXPECT_TRUE(setAside().empty());
        EXPECT_TRUE(temporaryFiles().empty());
        if (type == fs::file_type::regular) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(readText(file), progress);
        }
    }
}

// As on a full disk: every write fails until there is room again. The changes are kept and
// go out with the next flush that can write; the failure is logged once, not per press.
TEST_F(SettingsTest, ChangesOutliveAFullDiskAndAreSavedOnceThereIsRoom) {
    Settings s(file.string());
    s.setIntegerForKey("gz_task_idx", 1);
    ASSERT_TRUE(s.flush());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    rlimit tiny = saved;
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    LogCapture logs;
    s.setIntegerForKey("gz_task_idx", 4);
    bool first = s.flush();
    s.setBoolForKey("backGroundMusic", false);
    bool second = s.flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_EQ(Settings(file.string()).getIntegerForKey("gz_task_idx"), 1);  // still whole
    EXPECT_TRUE(temporaryFiles().empty());
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.hasUnsavedChanges());
    Settings after(file.string());
    EXPECT_EQ(after.getIntegerForKey("gz_task_idx"), 4);
    EXPECT_FALSE(after.getBoolForKey("backGroundMusic", true));
}

// Two games on one profile: one saves a checkpoint, the other, started earlier, then saves
// its music flag. Each save carries only its own changes onto what is on disk.
TEST_F(SettingsTest, TwoGamesOnOneStoreNeverUndoEachOthersSaves) {
    writeText(file, "{\"gz_task_idx\": 0, \"backGroundMusic\": true}");
    Settings earlier(file.string());
    Settings later(file.string());
    later.setIntegerForKey("gz_task_idx", 3);
    ASSERT_TRUE(later.flush());
    // The earlier game sets every key from its own copy, as the game's save does.
    earlier.setIntegerForKey("gz_task_idx", 0);
    earlier.setBoolForKey("backGroundMusic", false);
    ASSERT_TRUE(earlier.flush());
    json content = json::parse(readText(file));
    EXPECT_EQ(content["gz_task_idx"], 3);
    EXPECT_EQ(content["backGroundMusic"], false);
    // A key only one of them knows is kept by the other's save.
    later.setStringForKey("language", "en");
    ASSERT_TRUE(later.flush());
    earlier.setIntegerForKey("gz_task_idx", 4);
    ASSERT_TRUE(earlier.flush());
    content = json::parse(readText(file));
    EXPECT_EQ(content["language"], "en");
    EXPECT_EQ(content["gz_task_idx"], 4);
    EXPECT_EQ(content["backGroundMusic"], false);
}

// The read, merge and write of each save happen under the store's lock: without it, two
// writers racing drop each other's latest keys.
TEST_F(SettingsTest, TwoWritersSavingAtOnceKeepBothSetsOfKeys) {
    constexpr int kFlushes = 100;
    std::vector<pid_t> children;
    for (int w = 0; w < 2; ++w) {
        pid_t child = writer(kFlushes, [&](Settings& s, int g) {
            s.setIntegerForKey("writer" + std::to_string(w) + "-" + std::to_string(g), g);
        });
        ASSERT_GE(child, 0);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    json content = json::parse(readText(file));
    EXPECT_EQ(content.size(), 2u * kFlushes);
}

TEST_F(SettingsTest, TwoDamagedFilesInOneSecondAreBothKept) {
    writeText(file, "broken one");
    Settings first(file.string());
    writeText(file, "broken two");
    Settings second(file.string());
    EXPECT_EQ(setAside().size(), 2u);
}

// A writer that is killed at random moments while it flushes over and over: every time,
// the file must be a whole JSON object, the last one written or the one before.
TEST_F(SettingsTest, KilledWriterLeavesTheOldOrTheNewContent) {
    constexpr int kKills = 200;
    // Big enough that a write takes a while, so kills land inside the writing too.
    constexpr size_t kPad = 32 * 1024;
    auto padFor = [](int generation) { return std::string(kPad, char('a' + generation % 26)); };
    {
        Settings s(file.string());
        s.setIntegerForKey("generation", 0);
        s.setStringForKey("pad", padFor(0));
        ASSERT_TRUE(s.flush());
    }
    std::mt19937 random(12345);
    int lastGeneration = 0, killsMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // The writer reports its first finished flush, so every round moves on by at least
        // one generation however slow the machine is; the kill comes at a random moment after.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setStderrLogging(false);
            close(ready[0]);
            Settings s(file.string());
            for (int g = s.getIntegerForKey("generation") + 1;; ++g) {
                auto start = std::chrono::steady_clock::now();
                s.setIntegerForKey("generation", g);
                s.setStringForKey("pad", padFor(g));
                if (!s.flush()) _exit(2);
                if (ready[1] >= 0) {
                    // The first flush's length tells the parent how long one takes on this
                    // build and machine (a sanitizer build is several times slower).
                    int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count();
                    if (write(ready[1], &us, sizeof us) != sizeof us) _exit(3);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        int64_t flushUs = 0;
        ASSERT_EQ(read(ready[0], &flushUs, sizeof flushUs), ssize_t(sizeof flushUs))
            << "writer failed before its first flush";
        close(ready[0]);
        // A moment anywhere in the next few flushes, so kills land in every part of one.
        std::uniform_int_distribution<int64_t> delayUs(0, 3 * std::max<int64_t>(flushUs, 100));
        usleep(useconds_t(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        // A temporary file left behind means the kill landed inside a flush.
        killsMidWrite += !temporaryFiles().empty();
        json content = json::parse(readText(file), nullptr, false);
        ASSERT_TRUE(content.is_object()) << "after kill " << kill;
        int generation = content.value("generation", -1);
        ASSERT_GT(generation, lastGeneration) << "after kill " << kill;
        ASSERT_EQ(content.value("pad", std::string()), padFor(generation)) << "after kill " << kill;
        lastGeneration = generation;
    }
    // Some kills must have landed inside a flush, or the test proved nothing.
    EXPECT_GT(killsMidWrite, 0);
    RecordProperty("generations", lastGeneration);
    RecordProperty("killsMidWrite", killsMidWrite);
}

}  // namespace
}  // namespace engine
