#include "engine/transitions/TransitionFadeBL.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"

namespace engine {
namespace {

constexpr int kCols = 16;
constexpr int kRows = 12;
// Width of the fading front, in tiles.
constexpr float kBand = 4;

}  // namespace

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* inScene) {
    return createAutoreleased<TransitionFadeBL>(duration, inScene);
}

float TransitionFadeBL::tileCover(int col, int row, int cols, int rows, float t) {
    // Steps from the top-right tile; the front sweeps across all of them and past by a band.
    float fromTopRight = float((cols - 1 - col) + (rows - 1 - row));
    float reach = t * float(cols + rows - 2 + kBand);
    return std::clamp(1 - (reach - fromTopRight) / kBand, 0.0f, 1.0f);
}

void TransitionFadeBL::drawTransition(Renderer& renderer, float t) {
    drawFullPicture(renderer, inPicture());
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            float cover = tileCover(col, row, kCols, kRows, t);
            drawPictureCell(renderer, outPicture(), col, row, kCols, kRows, cover,
                            static_cast<uint8_t>(std::lround(255 * cover)));
        }
}

}  // namespace engine
