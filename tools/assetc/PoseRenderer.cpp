/*
 * Chains each bone's local transform onto its parent's to place the bones in figure space, then
 * maps every bone's sheet frame through its bone, either to measure the pose or to draw it. Both
 * uses share the same two helpers, so bounds measured for a pose match what is drawn for it. Bones
 * whose frame is not found are skipped in both.
 */
#include "tools/assetc/PoseRenderer.h"

#include "tools/assetc/Raster.h"

#include <algorithm>
#include <numeric>

namespace assetc {

namespace {

// Figure space of every bone, parents first (the bone order guarantees it).
std::vector<Affine> boneWorlds(const engine::ArmatureData& data,
                               const std::vector<engine::BonePose>& pose) {
    // pose is read in step with data.bones, so it needs at least as many entries.
    std::vector<Affine> world(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const engine::BonePose& t = pose[i];
        Affine local = Affine::translate(t.x, t.y) * Affine::rotateClockwise(t.rotation) *
                       Affine::scale(t.scaleX, t.scaleY);
        int parent = data.bones[i].parent;
        // A parent's index must be lower than its child's, or an unset transform is read here; a
        // negative parent marks a root.
        world[i] = parent >= 0 ? world[parent] * local : local;
    }
    return world;
}

// Frame pixels (y down) -> bone space, with the frame's anchor on the bone's origin.
Affine frameToBone(const engine::BoneData& bone, const SDL_Rect& r) {
    // The anchor is a fraction counted from the frame's bottom left. For a 40 x 20 frame anchored
    // at (0.5, 0.5), pixel (0, 0) becomes (-20, 10) and pixel (40, 20) becomes (20, -10).
    return Affine::translate(-bone.anchorX * r.w, (1 - bone.anchorY) * r.h) * Affine::scale(1, -1);
}

}  // namespace

PoseBounds poseBounds(const engine::ArmatureData& data, const std::vector<engine::BonePose>& pose,
                      TreePictures& pictures, const std::string& plistPath) {
    PoseBounds b;
    auto world = boneWorlds(data, pose);
    for (size_t i = 0; i < data.bones.size(); ++i) {
        PictureRegion pic = pictures.frameOf(plistPath, data.bones[i].display);
        if (!pic) continue;
        Affine m = world[i] * frameToBone(data.bones[i], pic.rect);
        for (auto [u, v] :
             {std::pair{0, 0}, {pic.rect.w, 0}, {0, pic.rect.h}, {pic.rect.w, pic.rect.h}}) {
            double x, y;
            m.apply(u, v, x, y);
            // The first corner seeds the box; starting from the zero defaults would stretch it to
            // the origin.
            if (b.empty) b = {x, y, x, y, false};
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.bottom = std::min(b.bottom, y);
            b.top = std::max(b.top, y);
        }
    }
    return b;
}

void renderPose(const engine::ArmatureData& data, const std::vector<engine::BonePose>& pose,
                TreePictures& pictures, const std::string& plistPath, const Affine& figureToDst,
                SDL_Surface* dst) {
    auto world = boneWorlds(data, pose);
    std::vector<size_t> order(data.bones.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return data.bones[a].z < data.bones[b].z; });
    for (size_t i : order) {
        PictureRegion pic = pictures.frameOf(plistPath, data.bones[i].display);
        if (!pic) continue;
        // Raster blending works with 0..255, and a larger value would wrap its bytes.
        int opacity = std::clamp(static_cast<int>(pose[i].opacity), 0, 255);
        drawTransformed(pic.surface, pic.rect,
                        figureToDst * world[i] * frameToBone(data.bones[i], pic.rect), dst,
                        opacity);
    }
}

}  // namespace assetc
