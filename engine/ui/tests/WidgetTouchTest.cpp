/*
 * Checks how widgets receive touches: which events a button reports, when it claims or releases a
 * touch, and what it shows while held. Touches are sent straight to the event dispatcher, the
 * listeners append words to a shared list, and the tests compare that list with the expected
 * sequence. One test reads its widgets from a layout file to see how they share touches with a
 * listener on the layer beneath. Others read rendered pixels or call hitTest to check the visible
 * and the touchable area.
 */
#include <string>
#include <vector>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/tests/UiFixture.h"

namespace engine::testing {
namespace {

using Type = Widget::TouchEventType;

// Turns events into words so that a failed comparison prints a readable sequence. The expected
// lists use these exact spellings, including "canceled" with one l.
const char* name(Type t) {
    switch (t) {
        case Type::Began:
            return "began";
        case Type::Moved:
            return "moved";
        case Type::Ended:
            return "ended";
        case Type::Cancelled:
            return "canceled";
    }
    return "?";
}

class WidgetTouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writePicture("btn.png", 100, 50, kRed);
        Scene* scene = startScene();  // drains the pool: make the layer after it
        layer = Layer::create();
        scene->addChild(layer);
    }

    // A 100 x 50 button centred on (200, 200) that records what it receives.
    Button* addButton(Node* parent) {
        Button* button = Button::create("btn.png");
        button->setPosition(200, 200);
        // The touch and click listeners write to the same list, so their relative order is
        // recorded as well: "ended" comes before "click".
        button->addTouchEventListener([this](Ref*, Type t) { got.push_back(name(t)); });
        button->addClickEventListener([this](Ref*) { got.push_back("click"); });
        parent->addChild(button);
        return button;
    }

    Layer* layer = nullptr;
    std::vector<std::string> got;
};

// The button covers x from 150 to 250 and y from 175 to 225. Points such as (210, 210) and (240,
// 220) are therefore inside, and (400, 400) and (100, 100) outside. Where the finger is at release
// decides between "ended" with a click and "canceled"; leaving and coming back in between does no
// harm.
TEST_F(WidgetTouchTest, ReleasedInsideIsEndedAndAClickReleasedOutsideIsCanceled) {
    Button* button = addButton(layer);
    EXPECT_EQ(button->getContentSize(), (Size{100, 50}));

    events()->dispatchTouchBegan(1, {210, 210});
    EXPECT_TRUE(button->isHighlighted());
    events()->dispatchTouchMoved(1, {400, 400});
    EXPECT_FALSE(button->isHighlighted());
    events()->dispatchTouchEnded(1, {400, 400});
    EXPECT_EQ(got, (std::vector<std::string>{"began", "moved", "canceled"}));

    got.clear();
    events()->dispatchTouchBegan(1, {160, 180});
    events()->dispatchTouchMoved(1, {400, 400});
    events()->dispatchTouchMoved(1, {240, 220});
    EXPECT_TRUE(button->isHighlighted());
    events()->dispatchTouchEnded(1, {240, 220});
    EXPECT_EQ(got, (std::vector<std::string>{"began", "moved", "moved", "ended", "click"}));

    // Begun outside: never claimed, even when it slides onto the button.
    got.clear();
    events()->dispatchTouchBegan(1, {100, 100});
    events()->dispatchTouchMoved(1, {200, 200});
    events()->dispatchTouchEnded(1, {200, 200});
    EXPECT_TRUE(got.empty());

    // A touch the system takes away is canceled too.
    events()->dispatchTouchBegan(2, {200, 200});
    events()->dispatchTouchCancelled(2, {200, 200});
    EXPECT_EQ(got, (std::vector<std::string>{"began", "canceled"}));
}

// Even a fully transparent button takes touches, as does one under a transparent parent. Hiding
// the button or its parent, disabling it or switching its touch off stops them.
TEST_F(WidgetTouchTest, OpacityDoesNotMatterButVisibilityEnabledAndTouchEnabledDo) {
    Node* holder = Node::create();
    layer->addChild(holder);
    Button* button = addButton(holder);
    struct Case {
        const char* what;
        std::function<void()> set;
        bool takes;
    };
    const std::vector<Case> cases = {
        {"opacity 1", [&] { button->setOpacity(1); }, true},
        {"opacity 0", [&] { button->setOpacity(0); }, true},
        {"parent at opacity 0", [&] { holder->setOpacity(0); }, true},
        {"invisible", [&] { button->setVisible(false); }, false},
        {"invisible parent", [&] { holder->setVisible(false); }, false},
        {"disabled", [&] { button->setEnabled(false); }, false},
        {"touch off", [&] { button->setTouchEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // Restores the six settings before each case, so a case differs from the working state in
        // one thing only and the order of the table does not matter.
        button->setOpacity(255);
        holder->setOpacity(255);
        button->setVisible(true);
        holder->setVisible(true);
        button->setEnabled(true);
        button->setTouchEnabled(true);
        c.set();
        got.clear();
        tap({200, 200});
        EXPECT_EQ(!got.empty(), c.takes) << c.what;
    }
}

// A full-screen Panel and ImageView must let touches through to the game layer below, while a
// button on them must keep its own touches from reaching it.
TEST_F(WidgetTouchTest, AFullScreenLayoutLeavesTheLayerItsTouchesButItsButtonsSwallow) {
    writePicture("bg.png", 960, 540, kBlue);
    writeFile("screen.json", R"({"version": 1, "designWidth": 960, "designHeight": 540,
      "root": {"type": "Panel", "width": 960, "height": 540, "color": [0, 0, 0], "children": [
        {"type": "ImageView", "tag": 249, "x": 480, "y": 270, "image": "bg.png", "children": [
          {"type": "Button", "tag": 774, "x": 480, "y": 100, "normal": "btn.png"}]}]}})");
    std::vector<Vec2> layerGot;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch. The position is recorded first, so the size of `layerGot`
    // counts the touches that got past the widgets.
    listener->onTouchBegan = [&](Touch* t, Event*) {
        layerGot.push_back(t->getLocation());
        return true;
    };
    events()->addEventListenerWithSceneGraphPriority(listener, layer);

    Widget* root = LayoutReader::widgetFromJsonFile("screen.json");
    ASSERT_NE(root, nullptr);
    layer->addChild(root);
    auto* start = static_cast<Button*>(Helper::seekWidgetByTag(root, 774));
    ASSERT_NE(start, nullptr);
    start->addClickEventListener(
        [&](Ref* sender) { got.push_back(std::to_string(static_cast<Node*>(sender)->getTag())); });

    // This point lies on the panel and the picture but off the button, so the touch has to reach
    // the layer.
    tap({700, 450});
    EXPECT_EQ(layerGot.size(), 1u);
    // The button sits at (480, 100) inside a picture centred on the screen: world (480, 100).
    tap({480, 100});
    EXPECT_EQ(got, (std::vector<std::string>{"774"}));
    // Still 1: the button swallowed the second tap before the layer saw it.
    EXPECT_EQ(layerGot.size(), 1u);
}

// The handler detaches the button while its own touch is still being dispatched. The dispatcher
// must get through that, and the button's listener must be gone afterwards.
TEST_F(WidgetTouchTest, AButtonMayRemoveItselfFromItsClickHandler) {
    Button* button = addButton(layer);
    // Takes the place of the click listener set in addButton, which is why a single "click" is
    // expected below.
    button->addClickEventListener([&](Ref* sender) {
        got.push_back("click");
        static_cast<Node*>(sender)->removeFromParent();
    });
    size_t listeners = events()->listenerCount();
    tap({200, 200});
    frames(1);  // the autorelease drain
    EXPECT_EQ(got, (std::vector<std::string>{"began", "ended", "click"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // One listener fewer shows that removing the button also took its registration out of the
    // dispatcher, so nothing is left to react to the second tap.
    EXPECT_EQ(events()->listenerCount(), listeners - 1);
    got.clear();
    tap({200, 200});
    EXPECT_TRUE(got.empty());
}

// A button with a pressed picture swaps to it while held; one without it draws its normal picture
// larger. Two touch ids hold both buttons at the same moment, so one rendering shows both effects.
TEST_F(WidgetTouchTest, HeldButtonsShowThePressedPictureOrAnEnlargedNormalOne) {
    writePicture("pressed.png", 100, 50, kGreen);
    Button* plain = addButton(layer);
    Button* twoPictures = Button::create("btn.png", "pressed.png");
    twoPictures->setPosition(600, 200);
    layer->addChild(twoPictures);

    auto before = renderScene();
    EXPECT_EQ(before->readPixel(600, 200), (Color4B{255, 0, 0, 255}));
    // The plain button is 100 wide around x = 200 and ends at 250, so x = 253 is still background.
    EXPECT_EQ(before->readPixel(253, 200), (Color4B{0, 0, 0, 255}));

    events()->dispatchTouchBegan(1, {600, 200});
    events()->dispatchTouchBegan(2, {200, 200});
    auto held = renderScene();
    EXPECT_EQ(held->readPixel(600, 200), (Color4B{0, 255, 0, 255}));
    // 1.1 times 100 wide: the normal picture now reaches x = 255 on the right.
    EXPECT_EQ(held->readPixel(253, 200), (Color4B{255, 0, 0, 255}));
    // The enlargement affects the drawing alone. The widget's own scale stays 1, so code that
    // reads or sets it is not disturbed by a press.
    EXPECT_EQ(plain->getScale(), 1.0f);

    events()->dispatchTouchEnded(1, {600, 200});
    events()->dispatchTouchEnded(2, {200, 200});
    EXPECT_EQ(renderScene()->readPixel(253, 200), (Color4B{0, 0, 0, 255}));
}

// The parent's position and scale enter into the hit area. The centre is at 100 + 2 * 200 = 500
// and 2 * 200 = 400, so the box runs from 400 to 600 in x and from 350 to 450 in y. The points
// tested lie just inside or just outside it.
TEST_F(WidgetTouchTest, TheHitAreaIsTheWorldBoundingBoxOfTheWidget) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    layer->addChild(parent);
    Button* button = addButton(parent);  // centred at world (500, 400), 200 x 100
    EXPECT_TRUE(button->hitTest({401, 351}));
    EXPECT_TRUE(button->hitTest({599, 449}));
    EXPECT_FALSE(button->hitTest({605, 400}));
    EXPECT_FALSE(button->hitTest({500, 455}));
    tap({590, 440});
    // The three entries are "began", "ended" and "click", so dispatching uses the same scaled area
    // as hitTest.
    EXPECT_EQ(got.size(), 3u);

    ImageView* empty = ImageView::create("");
    layer->addChild(empty);
    EXPECT_FALSE(empty->hitTest({0, 0}));
}

}  // namespace
}  // namespace engine::testing
