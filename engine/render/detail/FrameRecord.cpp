#include "engine/render/detail/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

PixelRect clipRect(const ClipBox& clip) {
    return {int(std::floor(clip.left)), int(std::floor(clip.top)),
            int(std::ceil(clip.right) - std::floor(clip.left)),
            int(std::ceil(clip.bottom) - std::floor(clip.top))};
}

}  // namespace

PixelRect pixelsTouchedBy(const RecordedQuad& quad) {
    const PixelRect clip = clipRect(quad.clip);
    float left = quad.corners[0].position.x, right = left;
    float top = quad.corners[0].position.y, bottom = top;
    for (const SDL_Vertex& v : quad.corners) {
        // A corner that is not a number could be anywhere.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return clip;
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Clamped first: a corner far outside the screen must not overflow an int.
    auto clampX = [&](float x) {
        return std::clamp(x, float(clip.x - 1), float(clip.x + clip.w + 1));
    };
    auto clampY = [&](float y) {
        return std::clamp(y, float(clip.y - 1), float(clip.y + clip.h + 1));
    };
    const int x0 = int(std::floor(clampX(left))) - 1, x1 = int(std::ceil(clampX(right))) + 1;
    const int y0 = int(std::floor(clampY(top))) - 1, y1 = int(std::ceil(clampY(bottom))) + 1;
    return intersection({x0, y0, x1 - x0, y1 - y0}, clip);
}

void FrameRecord::begin(const FrameGround& ground) {
    building_.clear();
    buildingGround_ = ground;
    open_ = true;
}

RedrawRegion FrameRecord::close() {
    RedrawRegion region;
    if (whole_ || !(buildingGround_ == shownGround_))
        region = RedrawRegion::whole();
    else
        addDifferences(region);
    if (!region.isEmpty() && !kept_) region = RedrawRegion::whole();
    std::swap(shown_, building_);
    building_.clear();
    shownGround_ = buildingGround_;
    changedTextures_.clear();
    open_ = false;
    whole_ = false;
    kept_ = true;
    return region;
}

void FrameRecord::textureChanged(SDL_Texture* texture) {
    if (!isChangedTexture(texture)) changedTextures_.push_back(texture);
}

void FrameRecord::textureGone(SDL_Texture* texture) {
    auto shows = [texture](const RecordedQuad& q) { return q.texture == texture; };
    // A quad of the frame being built that shows it has nothing left to draw.
    std::erase_if(building_, shows);
    // A new texture at its address would look like the old one to the comparison.
    if (std::any_of(shown_.begin(), shown_.end(), shows)) whole_ = true;
}

bool FrameRecord::isChangedTexture(SDL_Texture* texture) const {
    return texture && std::find(changedTextures_.begin(), changedTextures_.end(), texture) !=
                          changedTextures_.end();
}

bool FrameRecord::changed(const RecordedQuad& before, const RecordedQuad& now) const {
    return before.texture != now.texture || isChangedTexture(now.texture) ||
           std::memcmp(before.corners, now.corners, sizeof now.corners) != 0 ||
           before.maxTexel != now.maxTexel || before.pixelExact != now.pixelExact ||
           std::memcmp(&before.clip, &now.clip, sizeof now.clip) != 0;
}

// Frames of one length are compared quad by quad, until the changes reach over the whole
// screen (when every sprite moves, that is soon). Otherwise quads came or went: the frames
// agree on a first and a last run of quads, and everything between differs.
void FrameRecord::addDifferences(RedrawRegion& region) const {
    const std::vector<RecordedQuad>&before = shown_, &now = building_;
    if (before.size() == now.size()) {
        const PixelSize screen = buildingGround_.screen;
        for (size_t i = 0; i < now.size(); ++i) {
            if (!changed(before[i], now[i])) continue;
            region.add(pixelsTouchedBy(before[i]));
            region.add(pixelsTouchedBy(now[i]));
            if (region.covers(screen)) {
                region = RedrawRegion::whole();
                return;
            }
        }
        return;
    }
    const size_t shorter = std::min(before.size(), now.size());
    size_t head = 0;
    while (head < shorter && !changed(before[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           !changed(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    for (size_t i = head; i < before.size() - tail; ++i) region.add(pixelsTouchedBy(before[i]));
    for (size_t i = head; i < now.size() - tail; ++i) region.add(pixelsTouchedBy(now[i]));
}

}  // namespace engine
