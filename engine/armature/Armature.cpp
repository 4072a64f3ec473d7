/*
 * Turns an animation's bone poses into textured quads. Setup takes the shared description, finds
 * the bones' sprite frames and measures the starting pose to fix the node's content size and
 * anchor. An update advances the animation and then rebuilds the bone-to-figure transforms, which
 * drawing and bone lookups read as they stand. Poses, frames and transforms share the bone's
 * index, while a separate list holds the drawing order.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

AffineTransform boneLocal(const BoneData& b, const BonePose& p) {
    BonePose t = posedBone(b, p);
    float radians = t.rotation * static_cast<float>(M_PI) / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // Rotation is clockwise on screen, as for nodes.
    return {cs * t.scaleX, -sn * t.scaleX, sn * t.scaleY, cs * t.scaleY, t.x, t.y};
}

// The frame's rectangle in bone space: its anchor sits on the bone's origin.
Rect frameRect(const BoneData& b, const SpriteFrame& f) {
    float w = f.getRect().size.width, h = f.getRect().size.height;
    // A 40 by 20 frame anchored at (0.5, 0.5) gives the rectangle (-20, -10, 40, 20).
    return {-b.anchorX * w, -b.anchorY * h, w, h};
}

}  // namespace

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        log("armature %s: not registered", name.c_str());
        return false;
    }
    name_ = name;
    // The animation gets a raw pointer; data_ holds the description and is declared earlier, so it
    // outlives the animation.
    animation_ = std::make_unique<ArmatureAnimation>(data_.get());
    size_t n = data_->bones.size();
    frames_.assign(n, nullptr);
    // A bone left without a frame is skipped when measuring and drawing, but still moves its
    // children.
    for (size_t i = 0; i < n; ++i) {
        const std::string& display = data_->bones[i].display;
        if (!display.empty())
            frames_[i] = SpriteFrameCache::getInstance()->getSpriteFrameByName(display);
    }
    drawOrder_.resize(n);
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
    // Bones with equal z keep their order in the description: z values 1, 0, 1 draw as bones 1, 0,
    // 2.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [this](size_t a, size_t b) { return data_->bones[a].z < data_->bones[b].z; });
    boneToFigure_.resize(n);
    computeBoneTransforms();

    // Bounds of the rest pose: the content box, with the anchor on the figure's origin.
    Rect bounds;
    // The first rectangle replaces the initial one, since a union with that could stretch the box.
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (!frames_[i]) continue;
        Rect r = boneToFigure_[i].apply(frameRect(data_->bones[i], *frames_[i]));
        bounds = any ? bounds.unionWith(r) : r;
        any = true;
    }
    restOrigin_ = bounds.origin;
    setContentSize(bounds.size);
    // Bounds from (-20, 0) sized 40 by 100 give the anchor (0.5, 0); the size test avoids dividing
    // by zero.
    setAnchorPoint(
        bounds.size.width > 0 && bounds.size.height > 0
            ? Vec2{-bounds.origin.x / bounds.size.width, -bounds.origin.y / bounds.size.height}
            : Vec2{0, 0});
    // Advanced by the frame update, so figures keep moving through scene transitions.
    scheduleUpdate();
    return true;
}

bool Armature::initEmpty(const std::string& name) {
    if (!Node::init()) return false;
    // One boneless description serves all empty figures; data_ is then non-null and the loops over
    // bones do nothing.
    static const auto kNoBones = std::make_shared<const ArmatureData>();
    data_ = kNoBones;
    name_ = name;
    // Without data the animation plays nothing and logs nothing: the missing files were
    // reported when they were read.
    animation_ = std::make_unique<ArmatureAnimation>(nullptr);
    return true;
}

std::string Armature::animationName() const {
    return animation_ ? animation_->getCurrentMovementID() : "";
}

const Texture* Armature::shownTexture() const {
    for (const auto& frame : frames_)
        if (frame) return frame->getTexture();
    return nullptr;
}

void Armature::update(float dt) {
    if (!animation_) return;
    animation_->update(dt);
    computeBoneTransforms();
}

void Armature::computeBoneTransforms() {
    const auto& poses = animation_->poses();
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneData& b = data_->bones[i];
        AffineTransform local = boneLocal(b, poses[i]);
        // Reads the parent's transform from this same pass, so a parent must come before its
        // children in the list; a negative parent marks a root.
        boneToFigure_[i] = b.parent >= 0 ? boneToFigure_[b.parent] * local : local;
    }
}

AffineTransform Armature::boneTransform(const std::string& bone) const {
    for (size_t i = 0; i < data_->bones.size(); ++i)
        if (data_->bones[i].name == bone)
            return getNodeToWorldTransform() *
                   AffineTransform::translation(-restOrigin_.x, -restOrigin_.y) * boneToFigure_[i];
    return {};
}

void Armature::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                    Color3B color) {
    if (!data_) return;
    // Node space starts at the box's corner, bones at the figure's origin: a restOrigin_ of (-20,
    // 0) shifts them by 20.
    AffineTransform figureToWorld =
        toWorld * AffineTransform::translation(-restOrigin_.x, -restOrigin_.y);
    const auto& poses = animation_->poses();
    for (size_t i : drawOrder_) {
        SpriteFrame* frame = frames_[i].get();
        if (!frame || !frame->getTexture()) continue;
        // A bone fades with every bone above it.
        float alpha = opacity / 255.0f;
        // The walk starts at the bone itself: it and its parent at 128, under a node opacity of
        // 255, give 64.
        for (int b = static_cast<int>(i); b >= 0; b = data_->bones[b].parent)
            alpha *= poses[b].opacity / 255.0f;
        if (alpha <= 0) continue;
        AffineTransform t = figureToWorld * boneToFigure_[i];
        Rect r = frameRect(data_->bones[i], *frame);
        Vec2 corners[4] = {t.apply(Vec2{r.minX(), r.minY()}), t.apply(Vec2{r.maxX(), r.minY()}),
                           t.apply(Vec2{r.maxX(), r.maxY()}), t.apply(Vec2{r.minX(), r.maxY()})};
        renderer.drawQuad(
            frame->getTexture(), corners, frame->getRect(),
            Color4B{color.r, color.g, color.b, static_cast<uint8_t>(alpha * 255 + 0.5f)});
    }
}

}  // namespace engine
