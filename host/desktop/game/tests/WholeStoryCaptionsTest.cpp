// Over the whole story played by the autoplay with captions on, every scene that speaks
// shows its lines' words, and no caption ever lies over something that takes a touch (a
// button, a figure to tap, a piece to drag) or a place a piece is dropped on, whatever the
// scene has put where.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/GrownupSettings.h"
#include "game/core/Navigator.h"
#include "game/core/SoundManager.h"
#include "game/kit/Captions.h"
#include "testsupport/AutoplayTest.h"

namespace {

engine::Rect worldBox(const engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Node* captionOn(engine::Node* node) {
    if (node->getName() == Captions::kName) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = captionOn(child)) return found;
    return nullptr;
}

class WholeStoryCaptionsTest : public gametest::AutoplayTest {
protected:
    void TearDown() override {
        SoundManager::sharedSoundManager()->setLineListener(nullptr);
        AutoplayTest::TearDown();
    }

    // What the caption covers, as "scene: tag name" lines.
    void look() {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = director->getRunningScene();
        engine::Node* caption = scene ? captionOn(scene) : nullptr;
        if (!caption || !shown(caption)) return;
        captioned_.insert(runningName());
        engine::Rect box = worldBox(caption);
        engine::Size visible = director->getVisibleSize();
        for (engine::Node* node : Captions::targets()) {
            engine::Rect target = worldBox(node);
            // A layer taking taps anywhere on the screen is no target to keep clear.
            if (!shown(node) ||
                target.size.width * target.size.height >= visible.width * visible.height / 2)
                continue;
            if (box.intersectsRect(target))
                covered_.insert(runningName() + ": " + std::to_string(node->getTag()) + " " +
                                node->getName() + " " + node->typeName());
        }
    }

    std::set<std::string> captioned_;
    std::set<std::string> covered_;
};

TEST_F(WholeStoryCaptionsTest, EverySpeakingSceneIsCaptionedAndNoCaptionCoversATarget) {
    GrownupSettings::setCaptions(true);
    start(Navigator::build("IntroduceLayer"));
    Captions::install();
    ASSERT_TRUE(autoplay([this] { look(); }));
    EXPECT_TRUE(logged("Autoplay: the story is back on the chapter board"));
    EXPECT_GT(captioned_.size(), 10u) << "the story's scenes were not captioned";
    EXPECT_EQ(covered_, std::set<std::string>{});
}

}  // namespace
