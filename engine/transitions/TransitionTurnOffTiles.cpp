/*
 * Uncovers the incoming picture by leaving out tiles of the outgoing one, in an order shuffled
 * once in init. Each draw works out from the progress alone how long a prefix of order_ is off, so
 * a tile stays off as progress grows, however many frames are skipped.
 */
#include "engine/transitions/TransitionTurnOffTiles.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "engine/base/Clock.h"
#include "engine/base/Create.h"

namespace engine {

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* inScene) {
    return createAutoreleased<TransitionTurnOffTiles>(duration, inScene);
}

bool TransitionTurnOffTiles::init(float duration, Scene* inScene) {
    if (!TransitionScene::init(duration, inScene)) return false;
    order_.resize(kCols * kRows);
    std::iota(order_.begin(), order_.end(), 0);
    // The seed is cut to whole seconds, so transitions created within the same clock second get
    // the same order.
    std::mt19937 random(static_cast<uint32_t>(Clock::instance().nowSeconds()));
    std::shuffle(order_.begin(), order_.end(), random);
    return true;
}

int TransitionTurnOffTiles::tilesOffAt(float t) const {
    int total = static_cast<int>(order_.size());
    // The small addend makes up for rounding: with 192 tiles, a t just under 0.5 would otherwise
    // give 95 instead of 96.
    return std::clamp(static_cast<int>(std::floor(t * total + 1e-3)), 0, total);
}

void TransitionTurnOffTiles::drawTransition(Renderer& renderer, float t) {
    drawFullPicture(renderer, inPicture());
    std::vector<bool> off(order_.size(), false);
    for (int i = 0, n = tilesOffAt(t); i < n; ++i) off[order_[i]] = true;
    for (int index = 0; index < kCols * kRows; ++index)
        if (!off[index])
            drawPictureCell(renderer, outPicture(), index % kCols, index / kCols, kCols, kRows, 1,
                            255);
}

}  // namespace engine
