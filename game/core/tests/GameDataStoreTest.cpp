// The persisted state: defaults of a fresh install, what later runs load, what survives a kill.
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/util/DBUtil.h"
#include "testsupport/FreshInstall.h"

namespace {

// Compares what GameData holds in memory with what the settings file holds, over a first run, a
// restart and a killed process. A test changes values through GameData's setters or straight in
// engine::Settings, then reads them back from the file as JSON or through a new GameData. The
// checkpoint setter saves by itself, while the other changes tested here reach the file through
// Doflush(). Set-up makes a fresh install and tear-down purges the shared GameData, so no test
// sees the state of the one before.
class GameDataStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::freshInstall(); }
    void TearDown() override { GameData::purge(); }

    // Starts the game again over whatever the settings file holds.
    static GameData* restart() {
        // The purge makes sharedGameData() load anew instead of handing back the old object, and
        // the reload replaces settings still in memory with the file's. Pointers taken before the
        // restart must not be used after it.
        GameData::purge();
        engine::Settings::instance().reload();
        return GameData::sharedGameData();
    }
};

TEST_F(GameDataStoreTest, FreshInstallStoresTheDefaultsInTheFile) {
    GameData* data = GameData::sharedGameData();
    EXPECT_TRUE(data->getBackGroundMusic());
    EXPECT_TRUE(data->getSound());
    EXPECT_EQ(data->getTaskFinished(), 1);
    // The first call has already used up the first run. The stored false is what makes a later
    // start load its values instead of setting defaults.
    EXPECT_FALSE(data->getIsFirstTime());

    nlohmann::json stored = testsupport::storedSettings();
    ASSERT_TRUE(stored.is_object());
    // The whole object is compared, so an extra key fails as surely as a missing one. scoreList is
    // absent because saving never writes it.
    const nlohmann::json expected = {
        {"currRound", 0},        {"isFirstTime", false},     {"isloop", 0},
        {"taskFinished", 1},     {"highScore", 0},           {"lastLoadDate", ""},
        {"continueLoginDay", 0}, {"backGroundMusic", true},  {"sound", true},
        {"data_lvl", 0},         {"data_curr_lvl", 0},       {"gz_task_idx", 0},
        {"currZiMu", 0},         {"data_score_allinone", 0}, {"data_score_bpmf", 0},
        {"data_score_aoe", 0},   {"data_score", 0}};
    EXPECT_EQ(stored, expected);
}

// A checkpoint that could not be saved (the disk was full) reaches the file once there is
// room, though nothing else changes: the game tries again every half minute of play.
TEST_F(GameDataStoreTest, ACheckpointThatCouldNotBeSavedIsSavedOnceThereIsRoom) {
    GameData* data = GameData::sharedGameData();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error, so this must come before the limit is lowered.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit drops, to 8 bytes, too few for the settings. The hard limit stays, so
    // the old value can be put back without privileges.
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    data->setGzTaskIdx(3);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // The failed save must leave the earlier file readable with its old 0; a lost file or key
    // would give -1.
    ASSERT_EQ(testsupport::storedSettings().value("gz_task_idx", -1), 0);

    engine::Director* director = engine::Director::getInstance();
    auto playFor = [director](double seconds) {
        for (double t = 0; t < seconds; t += engine::Director::kFrameDelta)
            director->runFrame(false);
    };
    // 20 seconds is short of the half minute, so no new try is due yet. The 15 after it make 35,
    // past the 30.
    playFor(20);
    EXPECT_EQ(testsupport::storedSettings().value("gz_task_idx", -1), 0);
    playFor(15);
    EXPECT_EQ(testsupport::storedSettings().value("gz_task_idx", -1), 3);
}

TEST_F(GameDataStoreTest, LaterRunLoadsEveryMemberFromTheStore) {
    GameData::sharedGameData();
    engine::Settings& store = engine::Settings::instance();
    // These values go round GameData, and each differs from its first-run default, so a member
    // that is not loaded shows up.
    store.setIntegerForKey("taskFinished", 7);
    store.setIntegerForKey("highScore", 42);
    store.setIntegerForKey("continueLoginDay", 3);
    store.setIntegerForKey("currRound", 5);
    store.setIntegerForKey("data_lvl", 2);
    store.setIntegerForKey("gz_task_idx", 4);
    store.setStringForKey("lastLoadDate", "2026_01_02");
    store.setBoolForKey("sound", false);
    // restart() reads the file again, so values not flushed would be lost.
    store.flush();

    GameData* data = restart();
    EXPECT_EQ(data->getTaskFinished(), 7);
    EXPECT_EQ(data->getHighScore(), 42);
    EXPECT_EQ(data->getContinueLoginDay(), 3);
    EXPECT_EQ(data->getCurrround(), 5);
    EXPECT_EQ(data->getDataLvl(), 2);
    EXPECT_EQ(data->getGzTaskIdx(), 4);
    EXPECT_EQ(data->getLastLoadDate(), "2026_01_02");
    EXPECT_FALSE(data->getSound());
    EXPECT_TRUE(data->getBackGroundMusic());
}

TEST_F(GameDataStoreTest, MissingKeysOfALaterRunReadAsZeroFalseOrEmpty) {
    // This key alone marks a later run, so no defaults are filled in: music and sound read false
    // here, though a first run sets them true.
    engine::Settings::instance().setBoolForKey("isFirstTime", false);
    engine::Settings::instance().flush();
    GameData* data = restart();
    EXPECT_FALSE(data->getBackGroundMusic());
    EXPECT_FALSE(data->getSound());
    EXPECT_EQ(data->getTaskFinished(), 0);
    EXPECT_EQ(data->getScoreList(), "");
}

TEST_F(GameDataStoreTest, MusicOffAndCheckpointSurviveAKilledProcess) {
    GameData::sharedGameData();
    // The child works on its own copy of the memory, so the parent can learn of its changes only
    // through the file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The music button's two saves, then a checkpoint, then the process dies hard.
        GameData* data = GameData::sharedGameData();
        data->Doflush();
        data->setBackGroundMusic(false);
        data->Doflush();
        data->setGzTaskIdx(3);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save
        // anything late.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit could have saved on the way out, so the test insists on death by the
    // signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    GameData* data = restart();
    EXPECT_FALSE(data->getBackGroundMusic());
    EXPECT_EQ(data->getGzTaskIdx(), 3);
    EXPECT_TRUE(data->getSound());
}

TEST_F(GameDataStoreTest, ScoreListIsLoadedButNeverWrittenBack) {
    GameData::sharedGameData();
    engine::Settings::instance().setStringForKey("scoreList", "9,8,7");
    engine::Settings::instance().flush();

    GameData* data = restart();
    EXPECT_EQ(data->getScoreList(), "9,8,7");
    // The setter changes memory only, and Doflush() leaves the stored list as it was.
    data->setScoreList("changed");
    data->Doflush();
    EXPECT_EQ(testsupport::storedSettings().value("scoreList", ""), "9,8,7");
}

TEST_F(GameDataStoreTest, ChangesWithoutDoflushAreLostOnRestart) {
    GameData* data = GameData::sharedGameData();
    data->setHighScore(99);
    data->setBackGroundMusic(false);
    data = restart();
    EXPECT_EQ(data->getHighScore(), 0);
    EXPECT_TRUE(data->getBackGroundMusic());
}

TEST_F(GameDataStoreTest, ResetRestoresTheFirstRunDefaultsInMemoryOnly) {
    GameData* data = GameData::sharedGameData();
    // This setter saves at once, which is why the file still holds 5 after reset() has put memory
    // back to 0.
    data->setGzTaskIdx(5);
    data->setBackGroundMusic(false);
    data->setTaskFinished(0);
    data->reset();
    EXPECT_EQ(data->getGzTaskIdx(), 0);
    EXPECT_TRUE(data->getBackGroundMusic());
    EXPECT_EQ(data->getTaskFinished(), 1);
    EXPECT_EQ(testsupport::storedSettings().value("gz_task_idx", -1), 5);
}

TEST_F(GameDataStoreTest, SaveIntArrayStoresCommaSeparatedNumbers) {
    const int values[] = {1, 2, 3, 4};
    // The count is 3 of 4 elements, so the last number stays out of the string.
    GameData::saveIntArray(values, "levels", 3);
    EXPECT_EQ(engine::Settings::instance().getStringForKey("levels"), "1,2,3");
    EXPECT_EQ(testsupport::storedSettings().value("levels", ""), "1,2,3");
    GameData::saveIntArray(values, "none", 0);
    // A count of 0 still stores the key, with an empty string; a missing key would give the
    // fallback "unset".
    EXPECT_EQ(engine::Settings::instance().getStringForKey("none", "unset"), "");
}

TEST_F(GameDataStoreTest, SaveDirectoryOfTheRecordDatabaseIsTheSavePath) {
    GameData::sharedGameData();
    EXPECT_EQ(DBUtil::saveDirectory(), GameData::getSavePath());
    EXPECT_EQ(GameData::getSavePath(), testsupport::writableDir());
    EXPECT_EQ(GameData::getFullPath("a.png"), testsupport::writableDir() + "a.png");
}

}  // namespace
