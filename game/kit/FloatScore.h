#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
class TextBMFont;
}  // namespace engine

// Score texts that float up from a point and fade, drawn from a small pool of labels so a
// burst of scores does not build a label each time.
class FloatScore : public engine::Ref {
public:
    static constexpr int kDefaultCapacity = 10;

    // The owner is not retained: the labels are its children while they float.
    explicit FloatScore(engine::Node* owner, int capacity = kDefaultCapacity);

    // Shows `text` at `position` in the owner (z-order 11) after `delay` seconds, then moves
    // it 10 right and 60 up in 1.3 s while it fades out over 2.6 s. `n` is not used.
    void putFloatScore(const std::string& text, engine::Vec2 position, int n,
                       engine::Color3B colour, float delay);
    // In red after 0.1 s.
    void putFloatScore(const std::string& text, engine::Vec2 position);
    // Takes the label off the owner and keeps it for the next score while the pool has room.
    void freeFloatScore(engine::TextBMFont* label);

    size_t idleLabels() const { return pool_.size(); }

private:
    engine::RefPtr<engine::TextBMFont> takeLabel(const std::string& text);

    std::vector<engine::RefPtr<engine::TextBMFont>> pool_;
    engine::Node* owner_;
    int capacity_;
};
