/*
 * A horizontal slider node that turns touches into a value from 0 to 100, snapped to even steps.
 * Touch events pass through began and follow into setValue, which moves the fill and knob
 * together. The callback fires only from follow, so setting the value from code stays silent.
 */
#include "game/kit/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"

namespace {

constexpr float kTrackHeight = 16;
constexpr engine::Color3B kTrack{222, 206, 180};
constexpr engine::Color3B kFill{76, 201, 240};

}  // namespace

VolumeSlider* VolumeSlider::create(float width, int value, Changed changed) {
    return engine::createAutoreleased<VolumeSlider>(width, value, std::move(changed));
}

bool VolumeSlider::init(float width, int value, Changed changed) {
    if (!engine::Node::init()) return false;
    setContentSize({width, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    changed_ = std::move(changed);

    engine::Panel* track = engine::Panel::create();
    track->setContentSize({width, kTrackHeight});
    track->setBackGroundColor(kTrack);
    track->setPosition(0, (kHeight - kTrackHeight) / 2);
    addChild(track);
    fill_ = engine::Panel::create();
    fill_->setBackGroundColor(kFill);
    fill_->setPosition(0, (kHeight - kTrackHeight) / 2);
    addChild(fill_);
    knob_ = engine::Sprite::create("grownup/knob.png");
    addChild(knob_);

    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return began(t); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event*) { follow(t); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event*) { follow(t); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
    // The width, fill and knob must all be in place by now, since setValue uses them.
    value_ = -1;  // so that the first setValue places the knob
    setValue(value);
    return true;
}

void VolumeSlider::setValue(int value) {
    int step = 100 / kSteps;
    // Rounds to the nearest step: if the step is 10, 44 becomes 49 / 10 * 10 = 40 and 45 becomes
    // 50.
    value = std::clamp((value + step / 2) / step * step, 0, 100);
    if (value == value_) return;
    value_ = value;
    float width = getContentSize().width;
    float x = width * static_cast<float>(value_) / 100.0f;
    fill_->setContentSize({x, kTrackHeight});
    knob_->setPosition(x, kHeight / 2);
}

bool VolumeSlider::shownAll() const {
    // A node's own flag says nothing about a hidden parent, so the whole chain up to the root is
    // checked.
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool VolumeSlider::began(engine::Touch* touch) {
    engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    engine::Size size = getContentSize();
    // Refusing the touch here leaves it to other listeners; the edges themselves count as inside.
    if (!shownAll() || local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height)
        return false;
    follow(touch);
    return true;
}

void VolumeSlider::follow(engine::Touch* touch) {
    float x = convertToNodeSpace(touch->getLocation()).x;
    // A drag past either end holds at 0 or 1. On a 300 wide track, x = 130 gives 43 before
    // snapping.
    float fraction = std::clamp(x / getContentSize().width, 0.0f, 1.0f);
    int before = value_;
    setValue(static_cast<int>(std::lround(fraction * 100)));
    // Compares snapped values, so small movements within one step do not call back.
    if (value_ != before && changed_) changed_(value_);
}
