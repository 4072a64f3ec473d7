#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
}  // namespace engine

// Help after a quiet spell, one per scene where the child must act. When nothing has been
// touched for 8 s after the scene is ready, and again every 12 s while it stays quiet, the
// scene's hint plays (the hint hand doing a right move) with the step's instruction line,
// where the scene gives one. A touch anywhere stops the help at once and starts the count
// again. Help waits while a spoken line sounds or a transition runs, and, being a child of
// the scene's layer, stops with the scene's script when the scene leaves. The trace shows
// {"ev":"help","op":"ready"} when a step starts counting and "show" when help is given.
class IdleHelp : public engine::Node {
public:
    static constexpr float kFirstAfter = 8;
    static constexpr float kEvery = 12;
    static constexpr const char* kHand = "picLMF/hand.ruvex";

    // Shows the hint and gives the node it added (removed when a touch stops the help).
    using Hint = std::function<engine::Node*()>;

    // Adds the help to `owner`, the scene's layer, and starts counting now.
    static IdleHelp* attach(engine::Node* owner, Hint hint, std::string line = "");

    // The hint and line of the step the scene has reached; the count starts again.
    void setStep(Hint hint, std::string line = "");
    // A touch: any help under way stops and the count starts again.
    void restart();
    // No more help in this scene (its last step is done).
    void finish();

    // The hint hand tapping at `at`, twice, in `parent`'s space.
    static engine::Node* tapHint(engine::Node* parent, engine::Vec2 at, int z);
    // The hint hand dragging from `from` to `to`, twice, in `parent`'s space.
    static engine::Node* dragHint(engine::Node* parent, engine::Vec2 from, engine::Vec2 to, int z);

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "IdleHelp"; }

private:
    void tick(float dt);
    void help();
    void removeHand();

    Hint hint_;
    std::string line_;
    float quiet_ = 0;
    float due_ = kFirstAfter;
    bool finished_ = false;
    bool replaying_ = false;
    engine::Node* hand_ = nullptr;                            // owned by the scene graph
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained by the dispatcher
};
