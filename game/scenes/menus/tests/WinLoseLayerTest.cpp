// The level panels: the win panel raises the finished-chapter count, the lose panel shows
// the level; both send ad code 1.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "game/core/GameData.h"
#include "game/scenes/menus/LoseLayer.h"
#include "game/scenes/menus/WinLayer.h"
#include "testsupport/DamagedLayout.h"
#include "testsupport/GameSceneTest.h"

namespace {

class WinLoseLayerTest : public gametest::GameSceneTest {
protected:
    // Lists the files of the sound effects in playing order.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& e : events("audio"))
            if (e["op"] == "fx_play") out.push_back(e["file"]);
        return out;
    }
};

TEST_F(WinLoseLayerTest, WinRaisesTheFinishedCountButNeverLowersIt) {
    // Levels count from 0, so winning level 2 means that three are finished; the number must be
    // both in memory and in the stored settings.
    start(WinLayer::createScene(2, 0));
    EXPECT_EQ(GameData::sharedGameData()->getDataLvl(), 3);
    EXPECT_EQ(storedSettings()["data_lvl"], 3);
    EXPECT_EQ(std::get<int>(host->callsOf("info").at(0).args.at(0)), 1);

    engine::Director::getInstance()->reset();
    clearEvents();
    // This win alone would give a count of 1, which must not replace the 3 reached above.
    start(WinLayer::createScene(0, 0));
    EXPECT_EQ(GameData::sharedGameData()->getDataLvl(), 3);
}

TEST_F(WinLoseLayerTest, WinPlaysItsSoundsAroundTheLayout) {
    engine::Director::getInstance()->runWithScene(WinLayer::createScene(0, 0));
    // The first sound is played before the layout is loaded and the second after it.
    EXPECT_EQ(effects(), (std::vector<std::string>{"snd/win.mp3", "snd/applause2.mp3"}));
    frames(1);
    EXPECT_NE(findTag(WinLayer::kPanelTag), nullptr);
}

TEST_F(WinLoseLayerTest, LoseShowsTheLevelAndLogsItsButtons) {
    engine::Director::getInstance()->runWithScene(LoseLayer::createScene(4));
    EXPECT_EQ(effects(), (std::vector<std::string>{"snd/lose.mp3", "snd/failed.mp3"}));
    frames(1);
    auto* label = dynamic_cast<engine::TextAtlas*>(findTag(LoseLayer::kLevelLabelTag));
    ASSERT_NE(label, nullptr);
    // Level 4 is shown as 5, since the player counts from 1.
    EXPECT_EQ(label->getString(), "5");
    EXPECT_EQ(std::get<int>(host->callsOf("info").at(0).args.at(0)), 1);
    // Drops the events of the opening, so the checks below see only what the tap causes.
    clearEvents();
    tapNode(findTag(44));
    EXPECT_TRUE(logged("LoseLayer>>>>>>>>>>>>>>>>>> click"));
    EXPECT_TRUE(sceneEvents().empty());
}

TEST_F(WinLoseLayerTest, ALoseLayoutWithoutTheLevelOrAButtonLogsTheGapsAndShowsTheRest) {
    // Takes the level label and button 45 out of the layout before the scene is built from it.
    testsupport::DamagedLayout damaged(LoseLayer::kLayout, {LoseLayer::kLevelLabelTag, 45});
    engine::Director::getInstance()->runWithScene(LoseLayer::createScene(4));
    frames(1);
    // 257 is the tag of the level label; each gap gets its own line with the tag that was looked
    // for.
    EXPECT_TRUE(logged("LoseLayer: the layout has no widget 257 of the kind asked for"));
    EXPECT_TRUE(logged("LoseLayer: the layout has no widget 45 of the kind asked for"));
    clearEvents();
    // Button 44 is still in the layout and must work although its neighbour is missing.
    tapNode(findTag(44));
    EXPECT_TRUE(logged("LoseLayer>>>>>>>>>>>>>>>>>> click"));
}

}  // namespace
