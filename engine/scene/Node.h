#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Texture;
class Touch;

// A point in the scene graph: position, anchor, scale, rotation (degrees, clockwise), colour
// and opacity, children sorted by z-order, its own timers and actions. Parents retain their
// children; a node that is not running (not in the running scene) keeps its timers and
// actions waiting until it enters.
class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // Tree. Children are sorted by z; equal z keep the order they were added in.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup: also stop the child's actions and timers (it will not come back).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Moves the child behind its new z-siblings' last one, as if added now.
    virtual void reorderChild(Node* child, int z);

    // Properties.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    virtual void setScale(float s);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // This node's opacity times that of every cascading ancestor.
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    // Geometry.
    Rect getBoundingBox() const;  // in the parent's space
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The AR forms measure local points from the anchor point instead of the bottom-left.
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;

    // Lifecycle, called by the tree and the director. Overrides call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops actions and timers, here and in every descendant.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Timers (keyed per node). A node that is not running keeps them waiting.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Repeats for ever; interval 0 = every frame.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // repeat = extra calls after the first (UINT_MAX = for ever); the first waits `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // This node's timers and update only; children keep theirs.
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Drawing: skips invisible nodes; children with z < 0, then draw, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, Color3B parentColor);
    // toWorld, opacity and colour are this node's, already combined with its ancestors'.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                      Color3B color);

    // For the automation dump: the class name and what the node shows.
    virtual const char* typeName() const { return "Node"; }
    virtual std::string textureName() const { return ""; }
    virtual std::string animationName() const { return ""; }
    // The words a text node shows; nothing for a node that shows no text.
    virtual std::optional<std::string> shownText() const { return std::nullopt; }
    // The picture it draws from (nullptr when none), so the dump can tell which set it is.
    virtual const Texture* shownTexture() const { return nullptr; }

protected:
    // Sprites centre themselves; Scene and Layer keep (0, 0). Set here by constructors only:
    // later changes go through setAnchorPoint, which marks the transform for working out.
    Vec2 anchor_{0, 0};

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    std::vector<RefPtr<Node>> childrenSnapshot() const;
    const AffineTransform& toParent() const;

    // What a frame's walk reads comes first, the rest after it.
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    int localZOrder_ = 0;
    Vec2 position_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    // The node-to-parent transform, worked out again only after the position, anchor, size,
    // scale or rotation change: most nodes hold still most frames.
    mutable bool toParentStale_ = true;
    mutable AffineTransform toParent_;

    int tag_ = -1;
    std::string name_;
    bool running_ = false;
    bool transitionFinished_ = false;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
};

}  // namespace engine
