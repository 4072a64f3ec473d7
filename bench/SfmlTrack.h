#pragma once

#include <string>
#include <vector>

#include "SpriteWorkload.h"

namespace bench {

// The same workload drawn with SFML 2.5, as an SFML user would: one sf::VertexArray of quads
// with the sprite texture, drawn once a frame into a 960 x 540 window. Needs a display.
class SfmlTrack {
public:
    // False (with the reason in `why`) when SFML cannot open its window here.
    static bool available(std::string& why);
    explicit SfmlTrack(const std::string& picturePath);
    ~SfmlTrack();
    // Moves every sprite to time t, draws, displays and waits for the GPU (glFinish).
    void frame(const std::vector<Placement>& sprites, double t);

private:
    struct Window;
    Window* window_;
};

}  // namespace bench
