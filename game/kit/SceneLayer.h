#pragma once

#include <span>
#include <string_view>

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/Navigator.h"
#include "game/kit/CommonLayer.h"
#include "game/kit/SceneScript.h"

// The base of a scene layer: `class GZMogu : public SceneLayer<GZMogu>` with
// `static constexpr const char* kName = "GZMogu";`, its triggers (`kTriggers`, below), a public
// default constructor passing its FrameDeviations (none for the story default), and
// `bool init(int)`. It gives the scene its
// factories, its name (the frame's log name too), the click binding to BtnClickCallBack and the
// frame's part of that handler; the scene adds, public, `onButton(int tag)` for its own buttons and
// `static void addOverlays(engine::Scene*)` for layers laid over it.
template <class Derived>
class SceneLayer : public CommonLayer {
public:
    // The scene with one layer built with `n`, then its overlays. A layer that cannot be
    // built leaves the scene empty.
    static engine::Scene* createScene(int n) {
        engine::Scene* scene = engine::Scene::create();
        if (Derived* layer = create(n)) scene->addChild(layer);
        Derived::addOverlays(scene);
        return scene;
    }
    static Derived* create(int n) { return engine::createAutoreleased<Derived>(n); }

    // Completed taps only, logged; the music and home buttons are the frame's, every other
    // tag goes to the scene's onButton.
    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
        frame().onClick(sender, type, [this](int tag) { self()->onButton(tag); });
    }
    void ShowBtnMusic() { frame().showBtnMusic(); }
    void goHome() { frame().goHome(); }

    const char* typeName() const override { return Derived::kName; }

    // The triggers a scene can fire; a scene with hand-overs lists its own.
    static constexpr std::span<const Trigger> kTriggers{};

protected:
    // A scene whose frame is the story default declares no constructor.
    SceneLayer() : SceneLayer(FrameDeviations{}) {}
    explicit SceneLayer(const FrameDeviations& deviations) : CommonLayer(named(deviations)) {}

    static void addOverlays(engine::Scene*) {}
    void onButton(int) {}

    // The start of every init: the layer, the key listener and the random seed.
    bool initFrame() {
        if (!CommonLayer::init()) return false;
        frame().listenForKeys();
        SceneFrame::seedRandom();
        return true;
    }
    // The handler every button of the scene is bound to: the scene's BtnClickCallBack.
    SceneFrame::Click clickHandler() {
        return [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            self()->BtnClickCallBack(sender, type);
        };
    }
    // This scene's row for trigger T in the flow table; T must be one of the scene's
    // kTriggers, which the flow table's test holds against the rows.
    // The scene's script stops first: during the 0.8 s hand-over nothing of it may run on.
    template <const Trigger& T>
    bool follow(int arg = 0) {
        static_assert(declares(Derived::kTriggers, T), "list the trigger in the scene's kTriggers");
        SceneScript::stop(this);
        return Navigator::follow(Derived::kName, T, arg);
    }

private:
    static constexpr bool declares(std::span<const Trigger> triggers, const Trigger& t) {
        for (const Trigger& declared : triggers)
            if (std::string_view(declared.name) == t.name) return true;
        return false;
    }
    static FrameDeviations named(FrameDeviations deviations) {
        if (!deviations.className || !*deviations.className) deviations.className = Derived::kName;
        return deviations;
    }
    Derived* self() { return static_cast<Derived*>(this); }
};
