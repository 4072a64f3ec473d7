#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Treats 255 as 1: it leaves the other value unchanged, while 128 with 128 gives 16384 / 255 = 64,
// rounded down.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

Color3B multiply(Color3B a, Color3B b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// A frame's walk keeps the children it has yet to visit in a stack without holding them, so
// while it runs, a parent's hold on a child it gives up (a drawing override may remove nodes)
// is let go of only when the walk ends: no node in the stack is freed under the walk.
int walkDepth = 0;

std::vector<Node*>& heldUntilWalkEnds() {
    static std::vector<Node*> held;
    return held;
}

void letGo(Node* child) {
    if (walkDepth > 0)
        heldUntilWalkEnds().push_back(child);
    else
        child->release();
}

// One level of the walk; the outermost one lets go of what was given up meanwhile.
struct WalkLevel {
    WalkLevel() { ++walkDepth; }
    ~WalkLevel() {
        if (--walkDepth > 0) return;
        // Outside the walk now, so these releases (and the children they free) add nothing.
        std::vector<Node*>& held = heldUntilWalkEnds();
        for (Node* node : held) node->release();
        held.clear();
    }
};

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

// Fetching the director creates it if need be. Both pointers stay usable for the node's whole life
// because the director is not destroyed.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()) {}

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        letGo(child);
    }
    children_.clear();
    scheduler_->unscheduleAllForTarget(this);
    actionManager_->removeAllActionsFromTarget(this);
    if (EventDispatcher* events = Director::getInstance()->getEventDispatcher())
        events->removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    // Walks up from this node to the root: meeting `child` on the way would make the tree a loop.
    // It also catches adding a node to itself.
    for (const Node* n = this; n; n = n->parent_)
        if (n == child) {
            log("Node::addChild: a node cannot be its own descendant; ignored");
            return;
        }
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // On a running parent the child catches up at once; while a transition is still on, its
    // onEnterTransitionDidFinish comes later, with the parent's.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

// Keeps children_ sorted at each insertion, so no separate sort is needed: with z values -1, 0, 0,
// 2, a new 0 goes in before the 2.
void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    // After every child of the same z: equal z keep the order they came in.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Node* n) { return value < n->localZOrder_; });
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Kept alive until the end, so its onExit may still touch it and its parent.
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // an onExit already took it out
    children_.erase(it);
    child->parent_ = nullptr;
    letGo(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The snapshot lets children_ shrink during the loop; the parent check passes over children
    // that an earlier one's exit already took out.
    for (RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // A node with a parent has to be moved within the parent's sorted list, not just renumbered.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // Taking the child out and inserting it again puts it after its equals, even when z is
    // unchanged.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, z);
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    return std::vector<RefPtr<Node>>(children_.begin(), children_.end());
}

// ---- properties and geometry ----

void Node::setPosition(Vec2 position) {
    position_ = position;
    toParentStale_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    toParentStale_ = true;
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    toParentStale_ = true;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    toParentStale_ = true;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    toParentStale_ = true;
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    toParentStale_ = true;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    toParentStale_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
    // Recurses upward until a parent does not cascade, matching what visit works out on the way
    // down from the root.
    if (parent_ && parent_->cascadeOpacity_)
        return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return multiply(color_, parent_->getDisplayedColor());
    return color_;
}

inline const AffineTransform& Node::toParent() const {
    if (!toParentStale_) return toParent_;
    // Scale, then rotate clockwise, about the anchor point; the anchor lands on position_.
    float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    AffineTransform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    Vec2 shifted = t.apply(-getAnchorPointInPoints());
    t.tx = position_.x + shifted.x;
    t.ty = position_.y + shifted.y;
    toParent_ = t;
    toParentStale_ = false;
    return toParent_;
}

AffineTransform Node::getNodeToParentTransform() const { return toParent(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The parent goes on the left, so `t` is applied first and each ancestor after it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    // Here `local` is measured from the anchor point, so the anchor's offset is added before
    // converting; convertToNodeSpaceAR takes it off afterwards.
    return convertToWorldSpace(local + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

// ---- lifecycle ----

void Node::onEnter() {
    // Until the transition ends, children added to this node get onEnter alone.
    transitionFinished_ = false;
    // Set before the children enter, so a node added by one of their onEnter calls is entered by
    // addChild; the running_ check below avoids entering a child twice.
    running_ = true;
    for (RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && !child->running_) child->onEnter();
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

void Node::onEnterTransitionDidFinish() {
    // Set before the loop, so children added meanwhile are told by addChild, as they are not in
    // the snapshot.
    transitionFinished_ = true;
    for (RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    // Cleared before the children exit, so a node added here during their exit is not entered.
    running_ = false;
    for (RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (RefPtr<Node>& child : childrenSnapshot()) child->cleanup();
}

// ---- timers ----

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler_->scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler_->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
    // Forgetting the timers also forgot the paused state; a node off stage stays paused.
    if (!running_) scheduler_->pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, const_cast<Node*>(this));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Off stage the action is added paused, and onEnter resumes it; the schedule methods do the
    // same for timers.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
    // As with the timers, the removal forgets the pause, which has to be set again off stage.
    if (!running_) actionManager_->pauseTarget(this);
}

// Goes by the action alone, without checking that it runs on this node; the tag versions pass this
// node as well.
void Node::stopAction(Action* action) { actionManager_->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ----

namespace {

// Children being visited, for every level of the tree at once: a drawing override may add or
// remove nodes, and one shared stack means no allocation per node per frame. They are not
// held one by one (which would reach into every child three times a frame): a node given up
// during the walk lives until it ends (letGo).
std::vector<Node*>& visitStack() {
    static std::vector<Node*> stack;
    return stack;
}

}  // namespace

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 Color3B parentColor) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * toParent();
    // Full opacity and white, the common case, keep the other as it is.
    const uint8_t opacity = parentOpacity == 255 ? opacity_ : multiply(opacity_, parentOpacity);
    const Color3B color = parentColor == Color3B::WHITE ? color_ : multiply(color_, parentColor);
    // Most nodes drawn are leaves (sprites): nothing to hold on to or to order.
    if (children_.empty()) {
        draw(renderer, toWorld, opacity, color);
        return;
    }
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B::WHITE;

    WalkLevel level;
    std::vector<Node*>& stack = visitStack();
    size_t begin = stack.size();
    stack.insert(stack.end(), children_.begin(), children_.end());
    size_t end = stack.size();
    // Indices, not references: visiting a child grows the stack and may move it.
    size_t i = begin;
    for (; i < end && stack[i]->localZOrder_ < 0; ++i)
        if (stack[i]->parent_ == this) stack[i]->visit(renderer, toWorld, childOpacity, childColor);
    draw(renderer, toWorld, opacity, color);
    for (; i < end; ++i)
        if (stack[i]->parent_ == this) stack[i]->visit(renderer, toWorld, childOpacity, childColor);
    stack.resize(begin);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t, Color3B) {}

}  // namespace engine
