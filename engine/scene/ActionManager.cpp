#include "engine/scene/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Below this many stopped entries the sweep waits: a few dead places cost the pass nothing.
constexpr size_t kSweepFloor = 64;

}  // namespace

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Slots& slots = targets_[target];
    if (slots.empty()) {
        if (paused)
            paused_.insert(target);
        else
            paused_.erase(target);
    }
    slots.push_back(entries_.size());
    entries_.push_back(Entry{target, action, frameOpen_, false, isTargetPaused(target)});
    anyFresh_ = anyFresh_ || frameOpen_;
    action->startWithTarget(target);
}

void ActionManager::markRemoved(size_t slot) {
    entries_[slot].removed = true;
    ++removed_;
    if (stepping_) stoppedInPass_.push_back(slot);
}

void ActionManager::release(size_t slot) {
    if (stepping_ || !entries_[slot].action) return;
    RefPtr<Action> dying = std::move(entries_[slot].action);
    ++releasing_;
    dying.reset();
    --releasing_;
}

void ActionManager::forget(Node* target, size_t slot) {
    auto found = targets_.find(target);
    if (found == targets_.end()) return;
    Slots& slots = found->second;
    slots.erase(std::find(slots.begin(), slots.end(), slot));
    if (slots.empty()) targets_.erase(found);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto found = targets_.find(action->getTarget());
    if (found == targets_.end()) return;
    Slots dropped;
    for (size_t slot : found->second)
        if (entries_[slot].action == action) dropped.push_back(slot);
    for (size_t slot : dropped) {
        markRemoved(slot);
        forget(entries_[slot].target, slot);
    }
    for (size_t slot : dropped) release(slot);
    sweepIfSparse();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) return;
    for (size_t slot : found->second) {
        if (entries_[slot].action->getTag() != tag) continue;
        markRemoved(slot);
        forget(target, slot);
        release(slot);
        break;
    }
    sweepIfSparse();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    paused_.erase(target);
    auto found = targets_.find(target);
    if (found == targets_.end()) return;
    Slots dropped = std::move(found->second);
    targets_.erase(found);
    for (size_t slot : dropped) markRemoved(slot);
    for (size_t slot : dropped) release(slot);
    sweepIfSparse();
}

void ActionManager::removeAllActions() {
    targets_.clear();
    paused_.clear();
    // Actions started while these are destroyed come after them and are kept.
    const size_t count = entries_.size();
    for (size_t slot = 0; slot < count; ++slot)
        if (!entries_[slot].removed) markRemoved(slot);
    for (size_t slot = 0; slot < count; ++slot) release(slot);
    sweepIfSparse();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto found = targets_.find(target);
    if (found == targets_.end()) return nullptr;
    for (size_t slot : found->second)
        if (entries_[slot].action->getTag() == tag) return entries_[slot].action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = targets_.find(target);
    return found == targets_.end() ? 0 : found->second.size();
}

void ActionManager::pauseTarget(Node* target) {
    paused_.insert(target);
    setPausedFlags(target, true);
}

void ActionManager::resumeTarget(Node* target) {
    paused_.erase(target);
    setPausedFlags(target, false);
}

void ActionManager::setPausedFlags(const Node* target, bool paused) {
    auto found = targets_.find(target);
    if (found == targets_.end()) return;
    for (size_t slot : found->second) entries_[slot].paused = paused;
}
bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

void ActionManager::update(float dt) {
    frameOpen_ = true;  // anything started by the actions themselves waits for the next frame
    stepping_ = true;
    // Index loop: entries added meanwhile are appended (fresh) and the vector may move. While
    // the pass steps, no entry lets go of its action (release() waits), so the raw pointer
    // stays good through the step.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (entry.removed || entry.fresh || entry.paused) continue;
        Action* action = entry.action.get();
        // Alive through the step, even if the step removes the node.
        RefPtr<Node> target(entry.target);
        steppingTarget_ = target.get();
        action->step(dt);
        steppingTarget_ = nullptr;
        if (!entries_[i].removed && action->isDone()) {
            markRemoved(i);
            forget(target.get(), i);
            action->stop();
        }
    }
    stepping_ = false;
    frameOpen_ = false;
    if (anyFresh_)
        for (Entry& e : entries_) e.fresh = false;
    anyFresh_ = false;
    // What the pass stopped (its own, or stopped by the actions) goes now. Letting go may stop
    // more, which go at once (the pass is over), so the list does not grow meanwhile.
    for (size_t slot : stoppedInPass_) release(slot);
    stoppedInPass_.clear();
    sweepIfSparse();
}

void ActionManager::sweepIfSparse() {
    if (stepping_ || releasing_ > 0) return;
    if (removed_ == entries_.size() || (removed_ >= kSweepFloor && 2 * removed_ > entries_.size()))
        sweep();
}

// Closes the gaps, keeping the order, and renumbers every target's places: linear, but only
// after at least as many removals as there are entries left.
void ActionManager::sweep() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
        entries_.end());
    removed_ = 0;
    for (auto& [target, slots] : targets_) slots.clear();
    for (size_t slot = 0; slot < entries_.size(); ++slot)
        targets_[entries_[slot].target].push_back(slot);
}

}  // namespace engine
