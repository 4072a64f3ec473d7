#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// With captions on, the words of the spoken line sounding now, at the bottom of the screen
// on a soft panel, moved up or aside so that it never covers anything that takes a touch.
// Fed by the sound manager's lines; once a frame it puts the caption on the running scene,
// or takes it away when the line has ended, the scene is leaving or captions were turned
// off. Nothing is shown during a scene change.
class Captions {
public:
    static constexpr const char* kName = "caption";
    static constexpr int kZ = 28000;  // over the scene and its overlays, under the grown-ups'
    static constexpr float kTextScale = 0.8f;  // lines 32 design units high

    // Listens to the sound manager and looks at the screen every frame from now on.
    static void install();
    // Also kept clear while it runs: a piece to drag or the place it is dropped on, whose
    // touches a board takes for them. Held until its scene lets it go.
    static void keepClearOf(engine::Node* node);
    // Everything a caption keeps clear of now: the nodes that take touches and the running
    // drop places.
    static std::vector<engine::Node*> targets();

    // Where a caption of `size` goes on a visible area of `visible` without touching any of
    // `keepClear`: as low as it can, centred, else to one side; nothing when no place is free.
    static bool place(engine::Size size, engine::Size visible,
                      const std::vector<engine::Rect>& keepClear, engine::Vec2& bottomLeft);
    // `text` broken into lines no wider than `width` at the caption's size.
    static std::string wrap(const std::string& text, float width);

private:
    static void update();
    static void show(engine::Scene* scene, const std::string& file);
    static void hide();
    static void keepClear();
};
