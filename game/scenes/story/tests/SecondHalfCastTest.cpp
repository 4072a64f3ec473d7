// What the second half of the story puts on its stages when a scene is built: every figure
// (armature, parent, z-order, scale and facing, place against the layout's markers, first
// animation), the corner buttons and the mushroom row, on a wide screen so that whatever
// follows the screen's width shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "testsupport/StoryTest.h"

namespace {

using engine::Vec2;

constexpr float kWidth = 1200;
constexpr float kHeight = 540;

// Where a figure stands: on its parent at (x, y), or, with a marker, at the marker's y
// (plus y) and at x from the marker's x (or x as it is, when `fixedX`).
struct Place {
    int marker = 0;
    float x = 0;
    float y = 0;
    bool fixedX = false;
};

struct Figure {
    const char* armature;
    const char* parent;  // "stage", or the armature it rides on
    int z;
    float scaleX;
    float scaleY;
    Place at;
    const char* animation;
};

struct Button {
    int tag;
    float scale;
    Vec2 at;
    bool visible;
};

struct Stage {
    const char* scene;
    std::vector<Figure> figures;
    std::vector<Button> buttons;
    bool mushrooms;
};

const Place kEntrance{30, -100, 0, true};  // walks in from the left edge to marker 30
const Place kAtStop{30, 100, 0};           // already at the stop point
const Figure kSidekick{"helonga", "T-Rex", 1, -0.6f, 0.6f, {0, 400, -100}, "walk"};
const Figure kBoy{"boya", "T-Rex", 2, 0.6f, 0.6f, {0, 600, -150}, "walk"};
const std::vector<Button> kStoryCorner = {{103, 0.5f, {30, kHeight - 30}, true},
                                          {102, 0.7f, {kWidth - 30, kHeight - 30}, false}};
const std::vector<Button> kWideCorner = {{103, 0.7f, {40, kHeight - 40}, true},
                                         {102, 0.6f, {kWidth - 40, kHeight - 40}, false}};

Figure hero(Place at, bool mirrored = true) {
    return {"T-Rex", "stage", 22, mirrored ? -0.2f : 0.2f, 0.2f, at, "walk"};
}

const std::vector<Stage>& stages() {
    static const std::vector<Stage> all = {
        {"GZRiverOver", {hero(kEntrance), kSidekick, kBoy}, kStoryCorner, true},
        {"GZKeyOver", {hero(kEntrance), kSidekick, kBoy}, kStoryCorner, true},
        {"GZFishStart",
         {hero(kEntrance), kSidekick, kBoy, {"wrabbita", "stage", 22, 0.5f, 0.5f, {31}, "worry"}},
         kStoryCorner,
         true},
        {"GZFishOver",
         {hero(kAtStop), kSidekick, kBoy, {"wrabbita", "stage", 22, 0.5f, 0.5f, {31}, "talk1"}},
         kStoryCorner,
         true},
        {"GZFindgz",
         {hero(kEntrance),
          kSidekick,
          {"wrabbita", "T-Rex", 1, -0.8f, 0.8f, {0, 550, -100}, "walk"},
          {"boya", "stage", 2, -0.3f, 0.3f, {32, -100, 0, true}, "runhug"},
          {"boyb", "stage", 22, 0.6f, 0.6f, {31}, "runhug"}},
         kStoryCorner,
         true},
        {"GZTaskOver",
         {hero(kAtStop, false), kSidekick, {"maiasaurusa", "stage", 22, -0.5f, 0.5f, {31}, "idle"}},
         kStoryCorner,
         false},
        {"GZRiverLayer", {hero(kEntrance), kSidekick, kBoy}, kWideCorner, false},
        {"GZKeyLayer",
         {hero({52, -100, 0, true}),
          kSidekick,
          kBoy,
          {"giraffea", "stage", 21, 0.5f, 0.5f, {30}, "puzzled"}},
         kWideCorner,
         false},
        {"GZTuoFishLayer",
         {},
         {{101, 0.7f, {40, kHeight - 40}, true}, {102, 1.0f, {160, kHeight - 60}, false}},
         false},
    };
    return all;
}

class SecondHalfCastTest : public gametest::StoryTest {
protected:
    Vec2 expectedPlace(const Place& at, engine::Node* stage) {
        if (!at.marker) return {at.x, at.y};
        engine::Node* marker = findTag(at.marker, stage);
        if (!marker) {
            ADD_FAILURE() << "no marker " << at.marker;
            return {};
        }
        EXPECT_FALSE(marker->isVisible()) << "marker " << at.marker << " stays hidden";
        Vec2 m = marker->getPosition();
        return {at.fixedX ? at.x : m.x + at.x, m.y + at.y};
    }
};

TEST_F(SecondHalfCastTest, EachStageHoldsItsFiguresButtonsAndMushroomsAsBuilt) {
    useScreen(static_cast<int>(kWidth));
    for (const Stage& stage : stages()) {
        SCOPED_TRACE(stage.scene);
        engine::Scene* scene = Navigator::build(stage.scene);
        ASSERT_NE(scene, nullptr);
        scene->retain();
        engine::Node* layer = scene->getChildren().front();
        engine::Node* board = findTag(layouttag::kBackdrop, layer);
        ASSERT_NE(board, nullptr);

        for (const Figure& f : stage.figures) {
            SCOPED_TRACE(f.armature);
            engine::Node* figure = this->figure(f.armature, scene);
            ASSERT_NE(figure, nullptr);
            engine::Node* parent =
                std::string(f.parent) == "stage" ? board : this->figure(f.parent, scene);
            EXPECT_EQ(figure->getParent(), parent);
            EXPECT_EQ(figure->getLocalZOrder(), f.z);
            EXPECT_FLOAT_EQ(figure->getScaleX(), f.scaleX);
            EXPECT_FLOAT_EQ(figure->getScaleY(), f.scaleY);
            Vec2 place = expectedPlace(f.at, board);
            EXPECT_FLOAT_EQ(figure->getPositionX(), place.x);
            EXPECT_FLOAT_EQ(figure->getPositionY(), place.y);
            EXPECT_EQ(figure->animationName(), f.animation);
        }

        for (const Button& b : stage.buttons) {
            SCOPED_TRACE(b.tag);
            engine::Node* button = findTag(b.tag, layer);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getParent(), layer);
            EXPECT_EQ(button->getLocalZOrder(), 110);
            EXPECT_FLOAT_EQ(button->getScale(), b.scale);
            EXPECT_FLOAT_EQ(button->getPositionX(), b.at.x);
            EXPECT_FLOAT_EQ(button->getPositionY(), b.at.y);
            EXPECT_EQ(button->isVisible(), b.visible);
        }

        std::vector<Vec2> mushrooms;
        for (engine::Node* child : layer->getChildren()) {
            if (child->textureName() != "picLMF/item/mushroom_a1.png") continue;
            EXPECT_EQ(child->getLocalZOrder(), 1111);
            mushrooms.push_back(child->getPosition());
        }
        std::vector<Vec2> row;
        if (stage.mushrooms)
            for (int i = 0; i < 6; ++i) row.push_back({kWidth - 30 - 60 * i, kHeight - 30});
        EXPECT_EQ(mushrooms, row);

        scene->release();
        engine::Director::getInstance()->reset();
    }
}

// With music off, the hidden music button of a story scene keeps the picture it was made
// with, while a puzzle's refreshes to "off"; the home button acts on a completed tap only and
// logs the scene's own click line.
TEST_F(SecondHalfCastTest, TheMusicPictureAndTheClickLineFollowEachScenesFrame) {
    struct Case {
        const char* scene;
        int homeTag;
        const char* music;
        const char* clickLine;  // nullptr: no click line at all
    };
    const Case cases[] = {
        {"GZRiverOver", 103, "comm/musicOn.ruvex", "GZRiverOver>>>>>>>>>>>>>>>>>> click"},
        {"GZKeyOver", 103, "comm/musicOn.ruvex", "GZKeyOver>>>>>>>>>>>>>>>>>> click"},
        {"GZFishStart", 103, "comm/musicOn.ruvex", "GZFishStart>>>>>>>>>>>>>>>>>> click"},
        {"GZFishOver", 103, "comm/musicOn.ruvex", "GZFishOver>>>>>>>>>>>>>>>>>> click"},
        {"GZFindgz", 103, "comm/musicOn.ruvex", "GZFindgz>>>>>>>>>>>>>>>>>> click"},
        {"GZTaskOver", 103, "comm/musicOn.ruvex", "GZTaskOver>>>>>>>>>>>>>>>>>> click"},
        {"GZRiverLayer", 103, "comm/musicOff.ruvex", " >>sTuoGameLayer::menuBackCallback "},
        {"GZKeyLayer", 103, "comm/musicOff.ruvex", " >>sTuoGameLayer::menuBackCallback "},
        {"GZTuoFishLayer", 101, "comm/musicOff.ruvex", nullptr},
    };
    GameData::sharedGameData()->setBackGroundMusic(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        startNamed(c.scene);
        EXPECT_EQ(findTag(102, runningLayer())->textureName(), c.music);
        engine::Node* home = findTag(c.homeTag, runningLayer());
        // Pressed and dragged off, it does nothing.
        host->clear();
        press(centreOf(home), {480, 270});
        advance(0.1);
        EXPECT_TRUE(adCodes().empty());
        EXPECT_TRUE(sceneEvents().empty());
        clearEvents();
        tapNode(home);
        if (c.clickLine) {
            EXPECT_TRUE(logged(c.clickLine));
        } else {
            for (const auto& e : events("log"))
                EXPECT_EQ(e.value("text", "").find(">>"), std::string::npos) << e.dump();
        }
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
