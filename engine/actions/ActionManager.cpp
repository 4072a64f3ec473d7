/*
 * Keeps all running actions in one vector, in the order they were added, and steps them in
 * update(). Removal flags an entry, and compact() erases flagged entries except during a pass, so
 * that the pass can go on by index. Paused nodes are held in a separate set, which the pass asks
 * before each step.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() = default;

bool ActionManager::hasActions(const Node* target) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [target](const Entry& e) { return e.target == target && !e.removed; });
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Asked before the new entry goes in. A node without live actions takes the state given here,
    // replacing one left from earlier.
    if (!hasActions(target)) {
        if (paused)
            paused_.insert(target);
        else
            paused_.erase(target);
    }
    // With frameOpen_ set the entry is fresh, and the pass of this frame skips it.
    entries_.push_back(Entry{target, action, frameOpen_, false});
    action->startWithTarget(target);
}

// Does not call stop(); in this class only an action that finishes in update() gets that call.
void ActionManager::markRemoved(Entry& entry) {
    entry.removed = true;
    // While stepping, the pass itself holds the action; drop ours after it.
    if (!stepping_) entry.action.reset();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_)
        if (e.action.get() == action && !e.removed) markRemoved(e);
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // The flag is tested before the tag, because markRemoved() may already have emptied the
    // entry's action.
    for (Entry& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) {
            // Only the earliest added match goes; later ones with the same tag keep running.
            markRemoved(e);
            break;
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target && !e.removed) markRemoved(e);
    paused_.erase(target);
    compact();
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_)
        if (!e.removed) markRemoved(e);
    paused_.clear();
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [target](const Entry& e) { return e.target == target && !e.removed; });
}

void ActionManager::pauseTarget(Node* target) { paused_.insert(target); }
void ActionManager::resumeTarget(Node* target) { paused_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

void ActionManager::update(float dt) {
    frameOpen_ = true;  // anything started by the actions themselves waits for the next frame
    stepping_ = true;
    stepped_ = false;
    // Index loop: entries added meanwhile are appended (fresh) and the vector may move.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].fresh || isTargetPaused(entries_[i].target))
            continue;
        // Both alive through the step, even if it removes the node or stops the action.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target(entries_[i].target);
        stepped_ = true;
        steppingTarget_ = target.get();
        action->step(dt);
        steppingTarget_ = nullptr;
        // The step may have removed its own entry; then stop() is not called.
        if (!entries_[i].removed && action->isDone()) {
            // Flagged before stop(), so that lookups made from there no longer find the action.
            entries_[i].removed = true;
            action->stop();
        }
    }
    stepping_ = false;
    frameOpen_ = false;
    // Entries added before or during this pass may step from the next update() on.
    for (Entry& e : entries_) e.fresh = false;
    compact();
}

void ActionManager::compact() {
    // A removal made by a stepping action returns here; the call at the end of update() erases the
    // entry.
    if (stepping_) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
        entries_.end());
}

}  // namespace engine
