// The scenes from the chief's task to the walk towards the river side by side: where each
// one's figures stand, what its build asks of the sound channels, its corner buttons and its
// way home, one row a scene, so that where one differs from the others shows in its row.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "testsupport/StoryTest.h"

namespace {

using engine::EventKeyboard;

enum class Music { None, Hidden };

struct Frame {
    const char* scene;
    engine::Vec2 home;  // on a 1200-wide screen
    float homeScale;
    Music music;
    bool anyKeyGoesHome;
    const char* wayHome;
};

// The story corner sits 30 in from the visible edges, the wide corner 40.
const Frame kFrames[] = {
    {"TaskGongzhu", {40, 500}, 0.7f, Music::None, true, "tiles_off"},
    {"GZWalkLayer", {30, 510}, 0.5f, Music::Hidden, false, "page_turn_backward"},
    {"GZMogu", {30, 510}, 0.5f, Music::None, false, "page_turn_backward"},
    {"GZTalkBoy", {30, 510}, 0.5f, Music::Hidden, false, "page_turn_backward"},
    {"CallLayer", {30, 510}, 0.5f, Music::Hidden, false, "page_turn_backward"},
    {"GZShapeLayer", {40, 500}, 0.7f, Music::None, false, "page_turn_backward"},
    {"GZShapeover", {30, 510}, 0.5f, Music::Hidden, false, "page_turn_backward"},
};

class FirstHalfScenesTest : public gametest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        useScreen(1200);
    }
    void next() {
        engine::Director::getInstance()->reset();
        clearEvents();
        host->clear();
    }
};

// Where a figure stands when its scene is built: on the layer, inside the hero or inside a
// layout picture (by tag); at a point, or at a hidden marker of that picture plus an offset.
struct Figure {
    const char* armature;
    int parent;  // kLayer, kHero or a picture's tag
    int z;
    engine::Vec2 scale;
    int marker;  // -1: `at` is the place itself
    engine::Vec2 at;
    bool feet = false;  // stands on its feet: anchor (0.5, 0)
};
constexpr int kLayer = -1;
constexpr int kHero = -2;
constexpr engine::Vec2 kOnHeroBack{400, -100};

struct Cast {
    const char* scene;
    std::vector<Figure> figures;
};

// On the 960 x 540 screen.
const Cast kCasts[] = {
    {"TaskGongzhu",
     {{"sun", kLayer, 1, {1, 1}, -1, {480, 270}},
      {"maiasaurusa", 249, 1, {0.3f, 0.3f}, 1, {}},
      {"T-Rex", 249, 1, {0.3f, 0.3f}, 3, {}},
      {"helonga", kHero, 1, {-0.6f, 0.6f}, -1, kOnHeroBack}}},
    {"GZMogu",
     {{"T-Rex", kLayer, 2, {-0.2f, 0.2f}, -1, {380, 180}, true},
      {"helonga", kLayer, 1, {-0.15f, 0.15f}, -1, {580, 180}, true}}},
    {"GZTalkBoy",
     {{"boya", kLayer, 2, {-0.2f, 0.2f}, -1, {640, 216}},
      {"T-Rex", kLayer, 2, {-0.2f, 0.2f}, -1, {-240, 216}},
      {"helonga", kHero, 1, {-0.6f, 0.6f}, -1, kOnHeroBack}}},
    {"CallLayer",
     {{"maiasaurusa", 249, 1, {-0.4f, 0.4f}, 10, {}},
      {"boya", 12, 2, {-0.1f, 0.1f}, 13, {50, 20}},
      {"T-Rex", 12, 2, {-0.2f, 0.2f}, 13, {}},
      {"helonga", kHero, 1, {-0.6f, 0.6f}, -1, kOnHeroBack}}},
    {"GZShapeLayer", {{"fox", 249, 1, {0.8f, 0.8f}, 4, {}}}},
    {"GZShapeover",
     {{"boya", kLayer, 2, {-0.2f, 0.2f}, -1, {640, 216}},
      {"T-Rex", kLayer, 2, {-0.2f, 0.2f}, -1, {480, 216}},
      {"helonga", kHero, 1, {-0.6f, 0.6f}, -1, kOnHeroBack}}},
};

// In order; a volume is given as its hundredths, a tune or line with "loop" when it loops.
struct Build {
    const char* scene;
    std::vector<std::string> audio;
};

const Build kBuilds[] = {
    {"TaskGongzhu", {"bg_stop", "bg_volume 90", "bg_play snd/birds.mp3 loop"}},
    {"GZWalkLayer", {"fx_stop_all", "bg_stop", "bg_volume 90", "fx_play snd/gz/go.wav"}},
    {"GZMogu", {"fx_stop_all", "bg_stop", "bg_volume 90"}},
    {"GZTalkBoy", {"fx_stop_all", "bg_stop", "bg_volume 90", "bg_play snd/gz/cry.mp3 loop"}},
    {"CallLayer", {"fx_stop_all", "bg_stop", "bg_volume 90", "bg_play snd/gz/tocunzhang.wav"}},
    {"GZShapeLayer", {"bg_stop", "bg_volume 90", "fx_play snd/shape/s1.mp3"}},
    {"GZShapeover", {"fx_stop_all", "bg_stop", "bg_volume 90"}},
};

std::string described(const nlohmann::json& e) {
    std::string out = e.value("op", "");
    // The volume is told where it is set; plays carry the same figure again.
    if (e.value("op", "") == "bg_volume")
        out += " " + std::to_string(std::lround(e["volume"].get<double>() * 100));
    if (e.contains("file")) out += " " + e.value("file", "");
    if (e.value("loop", false)) out += " loop";
    return out;
}

TEST_F(FirstHalfScenesTest, EachBuildSilencesTheLastSceneThenSetsItsOwnSound) {
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.scene);
        clearEvents();
        ASSERT_NE(Navigator::build(b.scene), nullptr);
        std::vector<std::string> audio;
        for (const auto& e : events("audio")) audio.push_back(described(e));
        EXPECT_EQ(audio, b.audio);
    }
}

TEST_F(FirstHalfScenesTest, EachFigureStandsWhereItsSceneCastsIt) {
    useScreen(960);
    for (const Cast& cast : kCasts) {
        engine::Scene* scene = Navigator::build(cast.scene);
        ASSERT_NE(scene, nullptr);
        engine::Node* layer = scene->getChildren().front();
        for (const Figure& f : cast.figures) {
            SCOPED_TRACE(std::string(cast.scene) + " " + f.armature);
            engine::Node* figureNode = figure(f.armature, layer);
            ASSERT_NE(figureNode, nullptr);
            engine::Node* parent = f.parent == kLayer  ? layer
                                   : f.parent == kHero ? figure("T-Rex", layer)
                                                       : findTag(f.parent, layer);
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(figureNode->getParent(), parent);
            EXPECT_EQ(figureNode->getLocalZOrder(), f.z);
            EXPECT_FLOAT_EQ(figureNode->getScaleX(), f.scale.x);
            EXPECT_FLOAT_EQ(figureNode->getScaleY(), f.scale.y);
            engine::Vec2 at = f.at;
            if (f.marker >= 0) {
                engine::Node* marker = findTag(f.marker, parent);
                ASSERT_NE(marker, nullptr);
                EXPECT_FALSE(marker->isVisible());
                at = marker->getPosition() + f.at;
            }
            EXPECT_EQ(figureNode->getPosition(), at);
            if (f.feet) {
                EXPECT_EQ(figureNode->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
            }
        }
    }
}

TEST_F(FirstHalfScenesTest, CornerButtonsFollowTheScenesLayout) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.scene);
        play(Navigator::build(f.scene));
        engine::Node* home = findTag(103, runningLayer());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getParent(), runningLayer());
        EXPECT_EQ(home->getPosition(), f.home);
        EXPECT_FLOAT_EQ(home->getScale(), f.homeScale);
        EXPECT_EQ(home->getLocalZOrder(), 110);

        engine::Node* music = findTag(102, runningLayer());
        if (f.music == Music::None) {
            EXPECT_EQ(music, nullptr);
        } else {
            ASSERT_NE(music, nullptr);
            EXPECT_EQ(music->getPosition(), (engine::Vec2{1170, 510}));
            EXPECT_FALSE(music->isVisible());
            // Hidden means out of reach too: the toggle is the menus' alone.
            const bool on = GameData::sharedGameData()->getBackGroundMusic();
            tapNode(music);
            EXPECT_EQ(GameData::sharedGameData()->getBackGroundMusic(), on);
            EXPECT_TRUE(events("settings").empty());
        }
        next();
    }
}

TEST_F(FirstHalfScenesTest, TheBackKeyAndTheHomeButtonLeaveAlikeOtherKeysOnlyInTheVillage) {
    for (const Frame& f : kFrames) {
        for (bool byButton : {false, true}) {
            if (f.anyKeyGoesHome && byButton) continue;  // the key has left already
            SCOPED_TRACE(std::string(f.scene) + (byButton ? " button" : " key"));
            play(Navigator::build(f.scene));
            host->clear();
            runTo(1);
            releaseKey(EventKeyboard::KeyCode::KEY_SPACE);
            EXPECT_EQ(sceneEvents().size(), f.anyKeyGoesHome ? 1u : 0u);
            if (!f.anyKeyGoesHome) {
                if (byButton) {
                    tapNode(findTag(103, runningLayer()));
                } else {
                    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
                }
            }
            auto scenes = sceneEvents();
            ASSERT_EQ(scenes.size(), 1u);
            EXPECT_EQ(scenes[0]["name"], "NoticeLayer");
            EXPECT_EQ(scenes[0]["transition"], f.wayHome);
            EXPECT_EQ(adCodes(), std::vector<int>{1});
            next();
        }
    }
}

}  // namespace
