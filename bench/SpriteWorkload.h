#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "engine/math/Vec2.h"

namespace bench {

// The sprite workload every track draws: 64 x 64 sprites on a 960 x 540 screen, each moving
// by kSwing and back every two seconds while it turns at kSpin degrees a second.
inline constexpr engine::Vec2 kSwing{40, 25};
inline constexpr float kSpin = 180;
inline constexpr float kHalf = 32;      // half the side of the picture
inline constexpr float kSmallHalf = 2;  // and of the small-sprite runs' picture
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr float kScreenW = 960, kScreenH = 540;

struct Placement {
    engine::Vec2 position;  // world units, y up
    float rotation;         // degrees, clockwise
};

// `count` sprites inside the screen; with edgeShare > 0 that share of them sits on one of
// the four edges instead, so they keep crossing it as they move and turn.
inline std::vector<Placement> placements(int count, float edgeShare = 0) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(40, 880), y(40, 480), angle(0, 360), share(0, 1);
    std::uniform_int_distribution<int> edge(0, 3);
    std::vector<Placement> result(count);
    for (auto& p : result) {
        p = {{x(random), y(random)}, angle(random)};
        if (share(random) >= edgeShare) continue;
        switch (edge(random)) {
            case 0:
                p.position.x = 0;
                break;
            case 1:
                p.position.x = kScreenW - kSwing.x / 2;
                break;
            case 2:
                p.position.y = 0;
                break;
            default:
                p.position.y = kScreenH - kSwing.y / 2;
                break;
        }
    }
    return result;
}

// The corners (bl, br, tr, tl) of a sprite `half` wide on each side of its centre at time t,
// in pixels with y down, as the engine's MoveBy and RotateBy actions put them.
inline void cornersAt(const Placement& p, double t, float x[4], float y[4], float half = kHalf) {
    const float cornerX[4] = {-half, half, half, -half};
    const float cornerY[4] = {-half, -half, half, half};
    double phase = std::fmod(t, 2.0);
    float swing = float(phase < 1 ? phase : 2 - phase);
    float cx = p.position.x + kSwing.x * swing, cy = p.position.y + kSwing.y * swing;
    float radians = -(p.rotation + kSpin * float(t)) * float(M_PI) / 180.f;
    float c = std::cos(radians), s = std::sin(radians);
    for (int k = 0; k < 4; ++k) {
        x[k] = cx + c * cornerX[k] - s * cornerY[k];
        y[k] = kScreenH - (cy + s * cornerX[k] + c * cornerY[k]);
    }
}

}  // namespace bench
