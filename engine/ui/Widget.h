#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/TouchPhase.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextureResType.h"

namespace engine {

class Touch;

// Base of the layout widgets. A touch-enabled widget claims (and swallows) the touches that
// begin inside its world bounding box while it and every ancestor are visible and it is
// enabled. A press released inside is Ended (and a click), released outside Cancelled.
// Anchor (0.5, 0.5) unless a widget says otherwise.
class Widget : public Node {
public:
    // The listeners' name for the touch's phase.
    using TouchEventType = TouchPhase;
    using TextureResType = engine::TextureResType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    bool init() override;

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Registers (or drops) the widget's touch listener with scene-graph priority.
    void setTouchEnabled(bool enabled);
    // Also false once something else took the listener away (a director reset).
    bool isTouchEnabled() const { return touchListener_ && touchListener_->isRegistered(); }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // True while a press that began here is held inside the widget.
    bool isHighlighted() const { return highlighted_; }

    // Inside the world bounding box of the widget's content; an empty widget is never hit.
    bool hitTest(Vec2 world) const;
    // Enabled, touch-enabled, and visible along with every ancestor.
    bool isTouchable() const;

    // A size given by the layout: pictures are stretched to it instead of sizing the widget.
    void setCustomSize(Size size);
    bool hasCustomSize() const { return customSize_; }

    // Widgets are numbered as they are made; a layout makes them in document order, so
    // lookups can walk children in that order whatever their z-order.
    uint64_t creationIndex() const { return creationIndex_; }

    const char* typeName() const override { return "Widget"; }

protected:
    // The picture decides the size unless the layout fixed one.
    void adaptSizeTo(Size pictureSize);
    // Pressed state changes (began inside, moved out or back in, released).
    virtual void onHighlightChanged() {}

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    void setHighlighted(bool on);
    void emit(TouchEventType type);

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool customSize_ = false;
    uint64_t creationIndex_;
};

}  // namespace engine
