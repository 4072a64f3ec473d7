#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A figure of bones, each showing a frame of the figure's sheet. The node's position is the
// figure's origin (between its feet); its bounding box is the rest pose's.
class Armature : public Node {
public:
    // The figure must have been registered with the ArmatureDataManager; null otherwise.
    static Armature* create(const std::string& name);
    using Node::init;
    virtual bool init(const std::string& name);
    // A figure of that name with nothing to show: no bones, and every animation asked for is
    // missing without a word. It stands in where the figure's files could not be read.
    bool initEmpty(const std::string& name);

    ArmatureAnimation* getAnimation() { return animation_.get(); }
    const std::string& getArmatureName() const { return name_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "Armature"; }
    std::string textureName() const override { return name_; }
    std::string animationName() const override;
    // Every part comes from the figure's one sheet.
    const Texture* shownTexture() const override;

    // World transform of a bone in the current pose (for tests and attachments).
    AffineTransform boneTransform(const std::string& bone) const;

private:
    void computeBoneTransforms();

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    std::vector<RefPtr<SpriteFrame>> frames_;  // per bone, null without a display
    std::vector<size_t> drawOrder_;            // bone indices by z, stable
    std::vector<AffineTransform> boneToFigure_;
    Vec2 restOrigin_;  // bottom-left of the rest-pose bounds
};

}  // namespace engine
