#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Panel;
class Sprite;
class Touch;
}  // namespace engine

// A volume from 0 to 100 in steps of 10 on a finger-wide track: a press or a drag anywhere
// on it sets the step under the finger, and each new step is told at once. Centred on its
// position.
class VolumeSlider : public engine::Node {
public:
    static constexpr int kSteps = 10;
    static constexpr float kHeight = 60;

    using Changed = std::function<void(int value)>;
    static VolumeSlider* create(float width, int value, Changed changed);
    bool init(float width, int value, Changed changed);

    int value() const { return value_; }
    void setValue(int value);
    const char* typeName() const override { return "VolumeSlider"; }

private:
    bool began(engine::Touch* touch);
    void follow(engine::Touch* touch);
    bool shownAll() const;

    int value_ = 0;
    Changed changed_;
    engine::Panel* fill_ = nullptr;  // children
    engine::Sprite* knob_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
