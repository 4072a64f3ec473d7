// The grown-ups' corner of the home scene and their page, through the headless runner and
// the real settings file: where the corner sits on every screen, the gate before the page,
// and what each control does to the store and to play.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/core/GrownupSettings.h"
#include "game/core/Profiles.h"
#include "game/promo/UIDtBtn.h"
#include "game/scenes/menus/GrownupPage.h"
#include "game/scenes/menus/HomeLayer.h"
#include "game/scenes/menus/NoticeLayer.h"
#include "testsupport/GameSceneTest.h"
#include "testsupport/GrownupGateProbe.h"

namespace {

using Volume = GrownupSettings::Volume;

// Transforms the node's own content rectangle into world space, so its scale and its parents'
// offsets count and nodes under different parents can be compared.
engine::Rect worldBox(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// Visits a node before its children, depth first, so the first match that named() keeps is the
// outermost one on its branch.
void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) walk(child, visit);
}

// Drives the home scene and its page by node names and reads the results back from the settings
// store.
class GrownupCornerTest : public gametest::GameSceneTest {
protected:
    // Walks the whole running scene but keeps the first match. Null means that no node has the
    // name, which is how the tests prove that a page or a dialog is gone.
    engine::Node* named(const std::string& name) {
        engine::Node* found = nullptr;
        walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* n) {
            if (!found && n->getName() == name) found = n;
        });
        return found;
    }
    // Searches by C++ type over the whole scene, so it finds the button wherever it hangs.
    bool hasMoreApps() {
        bool found = false;
        walk(engine::Director::getInstance()->getRunningScene(),
             [&](engine::Node* n) { found = found || dynamic_cast<UIDtBtn*>(n) != nullptr; });
        return found;
    }
    // Goes through the corner and a right answer at the gate. The ASSERT leaves this helper alone:
    // a failed opening is recorded, but the calling test still runs on.
    void openPage() {
        start(HomeLayer::createScene(0));
        tapNode(named("grownup"));
        tapNode(gametest::gateAnswer(true));
        ASSERT_NE(named("grownup_page"), nullptr);
    }
    // A press at `fraction` of the slider's width.
    void slide(const std::string& name, float fraction) {
        engine::Rect box = worldBox(named(name));
        // Presses at half the slider's height. For a box that starts at x 100 and is 200 wide, a
        // fraction of 0.31 presses at x 162.
        tap({box.origin.x + box.size.width * fraction, box.origin.y + box.size.height / 2});
    }
    // The node must exist, since it is dereferenced here. One that shows no text gives "?".
    std::string textOf(const std::string& name) { return named(name)->shownText().value_or("?"); }
};

TEST_F(GrownupCornerTest, TheCornerIsInsideEveryScreenAndOverNoOtherButton) {
    // With the height of 540 checked below, these widths are screens of 4:3, 16:9 and 20:9.
    for (int width : {720, 960, 1200}) {
        SCOPED_TRACE(width);
        useScreen(width);
        start(HomeLayer::createScene(0));
        engine::Node* corner = named("grownup");
        ASSERT_NE(corner, nullptr);
        engine::Rect box = worldBox(corner);
        EXPECT_GE(box.origin.x, 0);
        EXPECT_GE(box.origin.y, 0);
        EXPECT_LE(box.origin.x + box.size.width, width);
        EXPECT_LE(box.origin.y + box.size.height, 540);
        engine::Rect child = worldBox(named("profile"));
        EXPECT_LE(child.origin.x + child.size.width, width);
        walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* n) {
            auto* button = dynamic_cast<engine::Button*>(n);
            // The corner would meet its own box, and a button that takes no touch cannot compete
            // for a press. The profile picture is not skipped, so this test also needs it not to
            // be a touchable Button itself.
            if (!button || n == corner || !button->isTouchable()) return;
            EXPECT_FALSE(worldBox(n).intersectsRect(box)) << n->getTag() << " " << n->getName();
            EXPECT_FALSE(worldBox(n).intersectsRect(child)) << n->getTag();
        });
        // Clears the director so that the next width starts from a newly built scene.
        engine::Director::getInstance()->reset();
    }
}

// A wrong answer has to close the gate without opening the page, and must not spoil the second
// try.
TEST_F(GrownupCornerTest, OnlyTheRightSumOpensThePage) {
    start(HomeLayer::createScene(0));
    tapNode(named("grownup"));
    ASSERT_NE(gametest::openGate(), nullptr);
    tapNode(gametest::gateAnswer(false));
    EXPECT_EQ(gametest::openGate(), nullptr);
    EXPECT_EQ(named("grownup_page"), nullptr);
    tapNode(named("grownup"));
    tapNode(gametest::gateAnswer(true));
    EXPECT_NE(named("grownup_page"), nullptr);
    tapNode(named("close"));
    EXPECT_EQ(named("grownup_page"), nullptr);
}

TEST_F(GrownupCornerTest, EachVolumeIsSavedInStepsAndTheTuneFollowsAtOnce) {
    openPage();
    // Fractions snap to a step: 0.31 of the width is stored as 30, not 31, and 0.52 further down
    // as 50.
    slide("music_volume", 0.31f);
    EXPECT_EQ(storedSettings()["music_volume"], 30);
    // The home tune plays at the menu's volume, 0.22, times the music volume.
    EXPECT_NEAR(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.22 * 0.3, 1e-4);
    EXPECT_EQ(textOf("music_volume") == "?", true);  // a slider is no text
    slide("voice_volume", 0.0f);
    slide("effects_volume", 0.52f);
    EXPECT_EQ(storedSettings()["voice_volume"], 0);
    EXPECT_EQ(storedSettings()["effects_volume"], 50);
    // A drag moves through the steps.
    engine::Rect box = worldBox(named("voice_volume"));
    // The finger goes down 2 units from the left edge and moves to 0.7 of the width before it
    // lifts. The volume was 0 before, so a stored 70 can only come from following the move.
    float y = box.origin.y + box.size.height / 2;
    control("down " + controlPoint({box.origin.x + 2, y}));
    control("move " + controlPoint({box.origin.x + box.size.width * 0.7f, y}));
    control("up " + controlPoint({box.origin.x + box.size.width * 0.7f, y}));
    EXPECT_EQ(storedSettings()["voice_volume"], 70);
}

TEST_F(GrownupCornerTest, SwitchesAndTheLanguageAreSavedAsTheyAreShown) {
    openPage();
    // All three start as Off, so one tap has to change both the text on the page and the stored
    // value.
    for (const char* name : {"captions", "skip_intro", "fullscreen"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(textOf(name), "Off");
        tapNode(named(name));
        EXPECT_EQ(textOf(name), "On");
        EXPECT_EQ(storedSettings()[name], true);
    }
    EXPECT_EQ(textOf("language"), "System");
    // Each language of the tree in turn, then back to the system's.
    const std::pair<const char*, const char*> languages[] = {{"English", "en"},
                                                             {"Deutsch", "de"},
                                                             {"Fran\u00e7ais", "fr"},
                                                             {"Espa\u00f1ol", "es"},
                                                             {"System", ""}};
    // Five taps, starting from System, go once round the list and end on System again, so the wrap
    // is covered too.
    for (const auto& [shown, code] : languages) {
        tapNode(named("language"));
        EXPECT_EQ(textOf("language"), shown);
        EXPECT_EQ(storedSettings()["language"], code);
    }
}

TEST_F(GrownupCornerTest, HiddenMoreAppsLeavesEverySceneWithoutTheButton) {
    openPage();
    EXPECT_TRUE(hasMoreApps());
    tapNode(named("more_apps"));
    EXPECT_EQ(storedSettings()["more_apps"], false);
    // The button must vanish from the scene under the open page at once, without the scene being
    // built again.
    EXPECT_FALSE(hasMoreApps());
    for (bool shown : {false, true}) {
        // Set before the scenes are built: this covers the choice made while building, where the
        // tap above covered removal from a live scene.
        GrownupSettings::setMoreApps(shown);
        for (auto scene : {&NoticeLayer::createScene, &HomeLayer::createScene}) {
            engine::Director::getInstance()->reset();
            start(scene(0));
            EXPECT_EQ(hasMoreApps(), shown) << runningName();
        }
    }
}

// Cancel must leave both progress values alone, and confirm must clear them while volume and music
// stay as they were.
TEST_F(GrownupCornerTest, StartingOverAsksFirstAndKeepsTheSettings) {
    GameData* data = GameData::sharedGameData();
    data->setDataLvl(2);
    data->setGzTaskIdx(5);
    GrownupSettings::setVolume(Volume::Voice, 40);
    openPage();
    tapNode(named("start_over"));
    tapNode(named("cancel"));
    EXPECT_EQ(named("confirm"), nullptr);
    EXPECT_EQ(storedSettings()["gz_task_idx"], 5);
    EXPECT_EQ(storedSettings()["data_lvl"], 2);
    tapNode(named("start_over"));
    tapNode(named("confirm"));
    nlohmann::json stored = storedSettings();
    EXPECT_EQ(stored["gz_task_idx"], 0);
    EXPECT_EQ(stored["data_lvl"], 0);
    EXPECT_EQ(stored["voice_volume"], 40);
    EXPECT_EQ(stored["backGroundMusic"], true);
    EXPECT_NE(named("grownup_page"), nullptr);  // still on the page
}

TEST_F(GrownupCornerTest, EachChildHasAStoryOfTheirOwnAndTheHomeShowsTheirAnimal) {
    GameData* data = GameData::sharedGameData();
    data->setDataLvl(1);
    data->setGzTaskIdx(3);
    openPage();
    tapNode(named("profile_next"));
    EXPECT_EQ(Profiles::current(), 1);
    EXPECT_EQ(data->getGzTaskIdx(), 0);  // a new child starts at the beginning
    EXPECT_EQ(data->getDataLvl(), 0);
    EXPECT_EQ(named("child")->textureName(), "grownup/animal1.png");
    EXPECT_EQ(named("profile")->textureName(), "grownup/animal0.png");  // under the page
    data->setGzTaskIdx(4);
    tapNode(named("close"));
    EXPECT_EQ(named("profile")->textureName(), "grownup/animal1.png");  // on the home scene

    // One switch was made above, so kCount - 1 more steps complete the circle and come back to
    // child 0.
    for (int i = 0; i < Profiles::kCount - 1; ++i) Profiles::next();
    EXPECT_EQ(Profiles::current(), 0);
    EXPECT_EQ(data->getGzTaskIdx(), 3);  // the first child's story is as they left it
    EXPECT_EQ(data->getDataLvl(), 1);
    Profiles::switchTo(1);
    EXPECT_EQ(data->getGzTaskIdx(), 4);
    nlohmann::json stored = storedSettings();
    EXPECT_EQ(stored["profile"], 1);
    EXPECT_EQ(stored["gz_task_idx"], 4);
    // The plain keys hold the progress of the child now playing, here child 1 with 4. The first
    // child's 3 and 1 wait under the profile1_ prefix, so the number in the prefix is not the
    // index of the child whose values it holds.
    EXPECT_EQ(stored["profile1_gz_task_idx"], 3);
    EXPECT_EQ(stored["profile1_data_lvl"], 1);
}

TEST_F(GrownupCornerTest, AStoredChildOutOfRangeIsTheFirst) {
    // Written straight into the settings, past Profiles, with one value below the range and two
    // above it. Reading has to fall back to child 0 by itself.
    for (int stored : {-1, 4, 99}) {
        engine::Settings::instance().setIntegerForKey("profile", stored);
        EXPECT_EQ(Profiles::current(), 0) << stored;
    }
    Profiles::switchTo(Profiles::kCount);  // no such child: nothing changes
    EXPECT_EQ(Profiles::current(), 0);
}

}  // namespace
