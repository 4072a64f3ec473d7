#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Node;

// Steps every running action once per frame, in the order they were started. Actions of a
// paused target (a node that is not running) wait. Actions may start, stop and remove nodes
// while being stepped; an action started during a frame's action pass (or after
// beginFrame()) takes its first step in the next frame.
//
// Starting an action, and stopping one or all of a node's, costs the same however many
// actions run elsewhere: each target keeps the places of its own, and stopped entries are
// swept out of the stepping order only once they outnumber the running ones.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // `paused` applies when the target has no action yet; otherwise it keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // And forgets the target's paused state.
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Marks the start of a frame's update: actions added from here on wait for the next one.
    void beginFrame() { frameOpen_ = true; }
    void update(float dt);
    // The node whose action steps at this moment (a sequence's call-back included), or null.
    const Node* steppingTarget() const { return steppingTarget_; }

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;  // null once removed, but while a pass steps
        bool fresh;             // added during this frame: steps from the next one
        bool removed;           // stopped; swept out of entries_ later
        bool paused;            // the target's paused state, kept here for the pass
    };
    // A target's running entries, as places in entries_, oldest first.
    using Slots = std::vector<size_t>;

    void markRemoved(size_t slot);
    // Drops the manager's hold on a removed action (the pass's own, after stepping). Its
    // destruction may free nodes that stop their actions here in turn.
    void release(size_t slot);
    // Gives up one running entry of `target`, and the target's record with its last.
    void forget(Node* target, size_t slot);
    void sweepIfSparse();
    void sweep();
    void setPausedFlags(const Node* target, bool paused);

    std::vector<Entry> entries_;  // in the order started: the order they step in
    std::unordered_map<const Node*, Slots> targets_;
    std::unordered_set<const Node*> paused_;
    size_t removed_ = 0;  // entries in entries_ marked removed
    // Entries the pass stopped (or saw stopped), to let go once it is over.
    std::vector<size_t> stoppedInPass_;
    bool anyFresh_ = false;  // some entries in entries_ are still marked fresh
    int releasing_ = 0;      // actions being destroyed: places in entries_ must not move
    bool frameOpen_ = false;
    bool stepping_ = false;
    const Node* steppingTarget_ = nullptr;
};

}  // namespace engine
