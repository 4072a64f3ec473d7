#pragma once

#include <functional>
#include <string>

#include "engine/base/Create.h"
#include "engine/input/EventKeyboard.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "game/kit/FrameDeviations.h"

namespace engine {
class Button;
class Event;
class EventDispatcher;
class EventListenerTouchOneByOne;
class Layer;
class Ref;
class Touch;
}  // namespace engine

// The frame every scene is built on, once: key listener, random seed, touch listener,
// layout loading, the two corner buttons, the music toggle and the way home. A scene holds
// one, configured by its FrameDeviations, and its own BtnClickCallBack, ShowBtnMusic and
// goHome are thin calls into it.
class SceneFrame {
public:
    using TouchType = engine::Widget::TouchEventType;
    using Click = std::function<void(engine::Ref* sender, TouchType type)>;
    using OwnButton = std::function<void(int tag)>;

    // The owner is the scene's layer; the frame is its member and does not retain it.
    SceneFrame(engine::Layer* owner, const FrameDeviations& deviations);

    const FrameDeviations& deviations() const { return deviations_; }

    // The way home of HomePath::Custom, and the key handler of BackKey::Custom.
    void setCustomHome(std::function<void()> home) { customHome_ = std::move(home); }
    void setCustomKey(std::function<void(engine::EventKeyboard::KeyCode)> key) {
        customKey_ = std::move(key);
    }

    // The key listener, on the owner with scene-graph priority, applying the back-key rule.
    void listenForKeys();
    // Seeds the 48-bit generator with the wall clock's seconds.
    static void seedRandom();
    // For scenes with touch input: one swallowing one-by-one listener on the owner. Moved
    // and ended default to the frame's log lines; a cancelled touch does nothing unless
    // the scene says.
    engine::EventListenerTouchOneByOne* listenForTouches(
        std::function<bool(engine::Touch*, engine::Event*)> began,
        std::function<void(engine::Touch*, engine::Event*)> moved = {},
        std::function<void(engine::Touch*, engine::Event*)> ended = {},
        std::function<void(engine::Touch*, engine::Event*)> cancelled = {});
    engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }
    engine::EventDispatcher* eventDispatcher() const { return dispatcher_; }

    // Reads the director's visible area; the corner buttons are placed in it.
    void readVisibleArea();
    engine::Size visibleSize() const { return visibleSize_; }
    engine::Vec2 visibleOrigin() const { return visibleOrigin_; }

    // Centred: the layout is 960 wide and stands in the middle of the screen. AsItStands:
    // its scenery starts at x = 0, whatever the screen's width.
    enum class Placement { Centred, AsItStands };
    // Loads a layout and adds its root to the owner, placed as asked. A layout that cannot
    // be read gives an empty root, so the scene runs on with nothing to show.
    engine::Widget* loadLayout(const std::string& file, Placement placement = Placement::Centred);

    // The widget with `tag` inside `in` (itself or a descendant), as a T. A missing or
    // different widget is logged and an empty T with that tag stands in for it, inside `in`
    // (on the owner without one), so the next look finds it without a word.
    template <class T>
    T* find(engine::Widget* in, int tag) const {
        if (T* found = dynamic_cast<T*>(engine::Helper::seekWidgetByTag(in, tag))) return found;
        T* standIn = engine::createAutoreleased<T>();
        placeStandIn(standIn, in, tag);
        return standIn;
    }

    // The home and music buttons as the deviations say, both answering `click`, then the
    // music refresh. Reads the visible area first.
    void addCornerButtons(const Click& click);
    // One frame-style button (pictures, scale, place, tag) on the owner at z-order 110.
    engine::Button* addButton(const FrameButton& spec, const Click& click);
    engine::Button* musicButton() const { return musicButton_; }
    engine::Button* homeButton() const { return homeButton_; }

    // The frame's part of every BtnClickCallBack: only completed taps act; the class name is
    // logged; the music and home tags are the frame's, every other tag goes to `own`.
    void onClick(engine::Ref* sender, TouchType type, const OwnButton& own);
    // The music button's picture (and the scene's tune) after the flag.
    void showBtnMusic();
    // Flips the music flag, saving before and after, then refreshes.
    void toggleMusic();
    // The scene's way home: the standard one or the scene's own.
    void goHome();
    // The whole script off (timers and actions), ad code 1, then the scene's home row of the flow
    // table (the chapter board through a backward page turn unless the table says otherwise).
    void standardHome();

private:
    void onKeyReleased(engine::EventKeyboard::KeyCode code);
    void setMusicPicture(bool on);
    void placeStandIn(engine::Widget* standIn, engine::Widget* in, int tag) const;

    engine::Layer* owner_;
    FrameDeviations deviations_;
    std::function<void()> customHome_;
    std::function<void(engine::EventKeyboard::KeyCode)> customKey_;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    engine::Button* musicButton_ = nullptr;  // owned by the scene graph
    engine::Button* homeButton_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained by the dispatcher
    engine::EventDispatcher* dispatcher_ = nullptr;
};
