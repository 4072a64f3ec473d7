#pragma once

#include <functional>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

class ArmatureModel;
class SpriteModel;

namespace engine {
class Node;
class Widget;
}  // namespace engine

// The figures and the corner row that the second half of the story puts on almost every
// stage: the hero facing right, his sidekick and the boy riding on his back, and the six
// collected mushrooms in the top-right corner.
class StoryCast {
public:
    static constexpr int kHeroZ = 22;
    static constexpr int kMushrooms = 6;
    static constexpr int kMushroomZ = 1111;

    // The T-Rex at `at` on `stage`, mirrored to face right unless `mirrored` is false.
    static ArmatureModel* hero(engine::Node* stage, engine::Vec2 at, bool mirrored = true);
    // The hero walks to `to` in `seconds`, then `arrived` runs.
    static void walkIn(ArmatureModel* hero, engine::Vec2 to, float seconds,
                       std::function<void()> arrived);
    // Helonga on the hero's back, facing right.
    static ArmatureModel* sidekickOn(ArmatureModel* hero);
    // Boya behind her.
    static ArmatureModel* boyOn(ArmatureModel* hero);
    // The rabbit by her pond, at `at` on `stage`.
    static ArmatureModel* rabbit(engine::Node* stage, engine::Vec2 at);
    // Hides a layout's marker and gives its position ((0, 0) without one).
    static engine::Vec2 hideMarker(engine::Widget* marker);
    // The six mushrooms, right to left from the top-right corner of the visible area.
    static void mushroomRow(engine::Node* layer, engine::Size visible,
                            SpriteModel* (&row)[kMushrooms]);
};
