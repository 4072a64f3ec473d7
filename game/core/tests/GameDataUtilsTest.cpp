// The small utilities of GameData.
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/core/GameData.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/TraceCapture.h"

namespace {

// Each test begins with freshInstall and ends with GameData::purge, because the tests work on
// shared state such as the sound flag, which the last test turns off.
class GameDataUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::freshInstall(); }
    void TearDown() override { GameData::purge(); }
};

TEST_F(GameDataUtilsTest, GetIntArraySplitsAtCommas) {
    EXPECT_EQ(GameData::getIntArray("1,2,3"), (std::vector<int>{1, 2, 3}));
    // An empty field and one that is not a number both become 0 instead of being dropped, so later
    // values keep their positions.
    EXPECT_EQ(GameData::getIntArray("-4,,x,7"), (std::vector<int>{-4, 0, 0, 7}));
    // A value too big for an int stops at the largest int and does not wrap.
    EXPECT_EQ(GameData::getIntArray("99999999999"), (std::vector<int>{2147483647}));
    EXPECT_TRUE(GameData::getIntArray("").empty());
}

TEST_F(GameDataUtilsTest, AppPathIsEmptySoAppFilesStartWithASlash) {
    EXPECT_EQ(GameData::getAppPath(3), "");
    EXPECT_EQ(GameData::getAppFile(3, "x.png"), "/x.png");
}

TEST_F(GameDataUtilsTest, GetDateIsTodayOfTheEngineClock) {
    // The date depends on the time zone, so the zone is pinned; tzset makes the C library take up
    // the new TZ.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Clock::instance().useVirtual(1767323096);  // 2026-01-02 03:04:56 UTC
    EXPECT_EQ(GameData::getDate(), "2026_01_02");
    // The clock is shared, so leaving it virtual would freeze the time for later tests.
    engine::Clock::instance().useReal();
}

TEST_F(GameDataUtilsTest, Get4sPointMovesLeftOnNarrowScreensOnly) {
    engine::Vec2 p{100, 50};
    // 4:3 is 720 wide at height 540; 850 is the last narrow width, 851 the first wide one.
    EXPECT_EQ(GameData::get4sPoint(p, {1024, 768}, 30), (engine::Vec2{70, 50}));
    // Only x changes, by the last argument: 100 - 30 = 70.
    EXPECT_EQ(GameData::get4sPoint(p, {850, 540}, 30), (engine::Vec2{70, 50}));
    EXPECT_EQ(GameData::get4sPoint(p, {851, 540}, 30), p);
    EXPECT_EQ(GameData::get4sPoint(p, {1920, 1080}, 30), p);
}

TEST_F(GameDataUtilsTest, CopyArryCopiesPairsAndNeverPastThem) {
    const int src[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    int dst[3][2] = {};
    // Two rows of two numbers are asked for, so the third row of dst keeps its zeros.
    GameData::copyArry(src, dst, 2, 2);
    EXPECT_EQ(dst[1][1], 4);
    EXPECT_EQ(dst[2][0], 0);
    int wide[2][2] = {};
    // Five numbers are asked for from a row of two. Copying on would spill into wide[1][0], which
    // is why that element is checked.
    GameData::copyArry(src, wide, 1, 5);
    EXPECT_EQ(wide[0][1], 2);
    EXPECT_EQ(wide[1][0], 0);
}

TEST_F(GameDataUtilsTest, GbkTextBecomesUtf8) {
    const std::string gbk = "jni:\xB4\xCB\xBA\xAF\xCA\xFD";  // "jni:此函数" in GBK
    EXPECT_EQ(GameData::GBKToUTF8(gbk), "jni:此函数");
    EXPECT_EQ(GameData::GBKToUTF8("plain"), "plain");
    // A lone lead byte gives an empty string, not a partial or raw character.
    EXPECT_EQ(GameData::GBKToUTF8("\xB4"), "");  // cut in the middle of a character
    char out[8];
    EXPECT_EQ(GameData::code_convert("NO-SUCH-SET", "UTF-8", "a", 1, out, sizeof out), -1);
}

TEST_F(GameDataUtilsTest, DownLoadFileAnswersTrueForAFileAlreadyCached) {
    std::string cached = GameData::getFullPath("icon7.png");
    FILE* f = std::fopen(cached.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("png", f);
    std::fclose(f);
    engine::LogCapture logs;
    // The address ends in the name of the file just written, and that last part is what finds it
    // in the cache.
    EXPECT_TRUE(GameData::sharedGameData()->downLoadFile("http://127.0.0.1:9/dir/icon7.png", {}));
    EXPECT_TRUE(logs.contains("filepath =" + cached));
    EXPECT_TRUE(logs.contains("filepath exist!"));
}

TEST_F(GameDataUtilsTest, PlayFanyiciPlaysTheWordEffectWhenSoundIsOn) {
    engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());
    testsupport::TraceCapture trace;
    GameData::PlayFanyici(3, 12, 0.5f);
    GameData::sharedGameData()->setSound(false);
    // With sound off this call must leave no event, so the trace holds just the 3 and 12 of the
    // first call.
    GameData::PlayFanyici(4, 1, 0);
    auto audio = trace.of("audio");
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]["op"], "fx_play");
    EXPECT_EQ(audio[0]["file"], "snd/ci/3-12.mp3");
}

}  // namespace
