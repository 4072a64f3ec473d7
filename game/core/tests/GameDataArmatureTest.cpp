// Registering figures: the file names asked for, and once per run for table figures.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "game/core/ArmatureTable.h"
#include "game/core/GameData.h"
#include "testsupport/FreshInstall.h"

namespace {

// Each test starts with an empty armature manager and a new GameData. The figure files are absent,
// so the tests count log lines instead of looking at loaded figures.
class GameDataArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshInstall();
        engine::ArmatureDataManager::getInstance()->removeAll();
        GameData::sharedGameData();
    }
    void TearDown() override { GameData::purge(); }

    // How many log lines name the file; the files are absent here, so every registration
    // that reaches the manager logs "armature <description>: cannot be read" once.
    static long mentions(const engine::LogCapture& logs, const std::string& file) {
        // Counts lines, not occurrences: a line naming the file twice counts once.
        return std::count_if(logs.lines().begin(), logs.lines().end(), [&](const std::string& l) {
            return l.find(file) != std::string::npos;
        });
    }
};

// Index 3 is T-Rex. The second initArmat(3) must add no log line at all.
TEST_F(GameDataArmatureTest, TableFiguresRegisterTheirThreeFilesOncePerRun) {
    engine::LogCapture logs;
    GameData::initArmat(3);
    EXPECT_EQ(mentions(logs, "armature picLMF/ani/T-Rex/T-Rex.ExportJson"), 1);
    EXPECT_GE(mentions(logs, "picLMF/ani/T-Rex/T-Rex0.plist"), 1);
    long before = static_cast<long>(logs.lines().size());
    // Emptying the manager shows that GameData itself remembers the figure; if the check relied on
    // the manager, the second call would register and log again.
    engine::ArmatureDataManager::getInstance()->removeAll();
    GameData::initArmat(3);
    EXPECT_EQ(static_cast<long>(logs.lines().size()), before);
}

// Same steps as for a table figure, but the overload taking a name keeps no memory, so two calls
// give two registrations.
TEST_F(GameDataArmatureTest, NamedFiguresRegisterEveryTime) {
    engine::LogCapture logs;
    GameData::initArmat("fox");
    engine::ArmatureDataManager::getInstance()->removeAll();
    GameData::initArmat("fox");
    EXPECT_EQ(mentions(logs, "armature picLMF/ani/fox/fox.ExportJson"), 2);
}

// The table ends at index 13, so 14 is the first index past it; -1 covers the negative side.
TEST_F(GameDataArmatureTest, IndicesWithoutAFigureRegisterNothing) {
    engine::LogCapture logs;
    GameData::initArmat(14);
    GameData::initArmat(59);
    GameData::initArmat(60);
    GameData::initArmat(-1);
    EXPECT_TRUE(logs.lines().empty());
}

// Past the end, the lookups answer with an empty name and zero sheets. Changing the order of the
// table changes what each index passed to initArmat means.
TEST_F(GameDataArmatureTest, TableNamesTheFourteenFigures) {
    EXPECT_EQ(ArmatureTable::nameOf(0), "sun");
    EXPECT_EQ(ArmatureTable::nameOf(11), "lihua");
    EXPECT_EQ(ArmatureTable::nameOf(13), "wrabbita");
    EXPECT_EQ(ArmatureTable::nameOf(14), "");
    EXPECT_EQ(ArmatureTable::sheetCountOf(13), 1);
    EXPECT_EQ(ArmatureTable::sheetCountOf(14), 0);
}

}  // namespace
