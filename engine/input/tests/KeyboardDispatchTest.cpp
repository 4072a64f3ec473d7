/*
 * Checks how keys travel through the dispatcher: front-to-back order, stopping, leaving the scene
 * during a dispatch and the disabled state, plus the key name conversions. The dispatch tests log
 * to the fixture's calls_, so comparing that one vector proves both which handlers ran and in what
 * sequence.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"

namespace engine::testing {
namespace {

using Key = EventKeyboard::KeyCode;

class KeyboardDispatchTest : public InputFixture {
protected:
    // Builds a listener that logs "name:down:key" or "name:up:key". The name is captured by copy
    // because the handlers outlive this call.
    EventListenerKeyboard* recorder(const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](Key k, Event*) {
            calls_.push_back(name + ":down:" + EventKeyboard::nameOf(k));
        };
        l->onKeyReleased = [this, name](Key k, Event*) {
            calls_.push_back(name + ":up:" + EventKeyboard::nameOf(k));
        };
        return l;
    }
};

TEST_F(KeyboardDispatchTest, PressAndReleaseReachEveryRunningListenerFrontFirst) {
    Node* back = addNode(scene_.get(), "back", 0);
    Node* front = addNode(scene_.get(), "front", 1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front"), front);
    // Has no parent, so it is not running and its listener must stay silent. The RefPtr keeps it
    // alive meanwhile.
    RefPtr<Node> offStage = Node::create();
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("offStage"), offStage.get());

    dispatcher().dispatchKeyPressed(Key::KEY_BACK);
    dispatcher().dispatchKeyReleased(Key::KEY_BACK);

    EXPECT_EQ(calls_, (std::vector<std::string>{"front:down:back", "back:down:back",
                                                "front:up:back", "back:up:back"}));
}

TEST_F(KeyboardDispatchTest, StopPropagationAndRemovalDuringDispatch) {
    Node* back = addNode(scene_.get(), "back", 0);
    Node* front = addNode(scene_.get(), "front", 1);
    auto* frontListener = recorder("front");
    // Replaces the recorder's release handler. The log size tells the two dispatches apart: it is
    // 1 after the first push and 2 after the second.
    frontListener->onKeyReleased = [this, back](Key, Event* e) {
        calls_.push_back("front:up");
        if (calls_.size() == 1) {
            e->stopPropagation();
        } else {
            // The back listener's turn is still to come in this dispatch, so its silence shows
            // that leaving the scene takes effect at once.
            back->removeFromParent();  // leaving the scene from a key handler
        }
    };
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher().addEventListenerWithSceneGraphPriority(frontListener, front);

    dispatcher().dispatchKeyReleased(Key::KEY_SPACE);  // stopped at the front
    dispatcher().dispatchKeyReleased(Key::KEY_SPACE);  // the back left meanwhile

    EXPECT_EQ(calls_, (std::vector<std::string>{"front:up", "front:up"}));
}

TEST_F(KeyboardDispatchTest, NothingWhileDisabled) {
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed"), 1);
    dispatcher().setEnabled(false);
    // Dropped rather than queued: after enabling again only the enter release shows up in the log.
    dispatcher().dispatchKeyReleased(Key::KEY_BACK);
    dispatcher().setEnabled(true);
    dispatcher().dispatchKeyReleased(Key::KEY_ENTER);
    EXPECT_EQ(calls_, (std::vector<std::string>{"fixed:up:enter"}));
}

TEST(KeyNames, RoundTripAndUnknown) {
    struct Case {
        const char* name;
        Key code;
    };
    // Covers each table row, both ends of the letter range and one letter inside it.
    const Case cases[] = {{"back", Key::KEY_BACK},   {"space", Key::KEY_SPACE},
                          {"enter", Key::KEY_ENTER}, {"f11", Key::KEY_F11},
                          {"a", Key::KEY_A},         {"m", Key::KEY_M},
                          {"z", Key::KEY_Z}};
    for (const auto& c : cases) {
        EXPECT_EQ(EventKeyboard::keyCodeFromName(c.name), c.code) << c.name;
        EXPECT_EQ(EventKeyboard::nameOf(c.code), c.name);
    }
    // The last two characters are the ASCII neighbours of 'z' and 'a', so they probe the range
    // check just outside each end.
    for (const char* bad : {"", "A", "escape", "aa", "{", "`"}) {
        EXPECT_EQ(EventKeyboard::keyCodeFromName(bad), Key::KEY_NONE) << bad;
    }
}

}  // namespace
}  // namespace engine::testing
