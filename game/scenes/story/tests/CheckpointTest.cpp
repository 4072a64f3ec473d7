// Chapter 1 of the board resumes the story at the stored checkpoint after a restart: each
// first-half checkpoint opens its scene, which stores it again.
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "testsupport/StoryTest.h"

namespace {

class CheckpointTest : public gametest::StoryTest {};

TEST_F(CheckpointTest, TheBoardOpensTheSceneOfTheStoredCheckpointAfterARestart) {
    const char* scenes[] = {"TaskGongzhu", "GZMogu", "CallLayer", "GZShapeover"};
    for (int checkpoint = 0; checkpoint < 4; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        GameData::sharedGameData()->setGzTaskIdx(checkpoint);
        // A new process: the store is read back from the settings file.
        GameData::purge();
        engine::Settings::instance().reload();
        ASSERT_EQ(GameData::sharedGameData()->getGzTaskIdx(), checkpoint);

        play(Navigator::build("NoticeLayer"));
        engine::Node* chapter = findTag(1, findTag(layouttag::kBackdrop, runningLayer()));
        ASSERT_NE(chapter, nullptr);
        tapNode(chapter);
        auto scenesAsked = sceneEvents();
        ASSERT_EQ(scenesAsked.size(), 1u);
        EXPECT_EQ(scenesAsked[0]["name"], scenes[checkpoint]);
        EXPECT_EQ(scenesAsked[0]["transition"], "page_turn_forward");
        EXPECT_EQ(storedCheckpoint(), checkpoint);
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
