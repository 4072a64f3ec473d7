/*
 * Turns the touches the dispatcher delivers into pressed state and callbacks. A touch that begins
 * on a touchable widget is claimed, and its later phases come back through the lambdas set in
 * setTouchEnabled. Each handler updates the highlight before it emits, so a callback already reads
 * the new state.
 */
#include "engine/ui/Widget.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {
namespace {

uint64_t nextCreationIndex() {
    static uint64_t next = 0;
    return next++;
}

}  // namespace

Widget::Widget() : creationIndex_(nextCreationIndex()) { anchor_ = Vec2{0.5f, 0.5f}; }

bool Widget::init() { return Node::init(); }

void Widget::setTouchEnabled(bool enabled) {
    // Registration counts here, not just the pointer: after a director reset a call with true gets
    // past this check, lets the stale listener go and registers a new one.
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (touchListener_) events->removeEventListener(touchListener_.get());
    touchListener_.reset();
    if (!enabled) {
        // The handlers that would clear the highlight go with the listener, so a press held now is
        // cleared here.
        setHighlighted(false);
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The dispatcher drops the listener when this widget dies, so `this` stays valid.
    touchListener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    touchListener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    events->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The listener stays registered, so the release of a held press can still arrive; isTouchable
    // is then false and it ends as Cancelled.
    if (!enabled) setHighlighted(false);
}

bool Widget::hitTest(Vec2 world) const {
    Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    // The test uses the transformed rectangle's bounding box: a 100 x 100 widget turned 45 degrees
    // is hit within about 141 x 141, corners outside the picture included.
    return getNodeToWorldTransform()
        .apply(Rect{0, 0, size.width, size.height})
        .containsPoint(world);
}

bool Widget::isTouchable() const {
    if (!enabled_ || !isTouchEnabled()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void Widget::setCustomSize(Size size) {
    customSize_ = true;
    setContentSize(size);
}

void Widget::adaptSizeTo(Size pictureSize) {
    if (!customSize_) setContentSize(pictureSize);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!isTouchable() || !hitTest(touch->getLocation())) return false;
    setHighlighted(true);
    emit(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    // Dragging out drops the highlight and dragging back restores it; Moved is emitted either way.
    setHighlighted(isTouchable() && hitTest(touch->getLocation()));
    emit(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    // Judged where the finger leaves the glass: dragging off a button and letting go cancels.
    bool inside = isTouchable() && hitTest(touch->getLocation());
    RefPtr<Widget> keep(this);  // a callback may remove the widget from its scene
    setHighlighted(false);
    if (!inside) {
        emit(TouchEventType::Cancelled);
        return;
    }
    emit(TouchEventType::Ended);
    if (clickCallback_) {
        // Read only after Ended was emitted, so that callback can still change the click handler.
        // The copy lets the handler replace itself while it runs.
        ClickCallback click = clickCallback_;
        click(this);
    }
}

void Widget::onTouchCancelled() {
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    emit(TouchEventType::Cancelled);
}

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    onHighlightChanged();
}

void Widget::emit(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy: the callback may replace itself or destroy the widget.
    RefPtr<Widget> keep(this);
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

}  // namespace engine
