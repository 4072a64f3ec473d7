#pragma once

namespace engine {
class Node;
}

// A story scene's script is its pending timers and the actions whose ends call the next
// step. The outgoing scene stays on screen through the 0.8 s hand-over, so leaving stops the
// whole script at once; the figures keep moving their limbs and the sparkle bursts run their
// course until the scene is gone.
class SceneScript {
public:
    // Every timer and action of `root` and of everything below it, except the figures'
    // own animation and the particles' own step.
    static void stop(engine::Node* root);
};
