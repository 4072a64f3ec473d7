#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Steps every running action once per frame, in the order they were started. Actions of a
// paused target (a node that is not running) wait. Actions may start, stop and remove nodes
// while being stepped; an action started during a frame's action pass (or after
// beginFrame()) takes its first step in the next frame.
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
    // Whether the last update stepped any action (a window redraws only then, among others).
    bool steppedLastUpdate() const { return stepped_; }
    // The node whose action steps at this moment (a sequence's call-back included), or null.
    const Node* steppingTarget() const { return steppingTarget_; }

private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        bool fresh;    // added during this frame: steps from the next one
        bool removed;  // dropped while stepping; erased after the pass
    };

    bool hasActions(const Node* target) const;
    void markRemoved(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_set<const Node*> paused_;
    bool frameOpen_ = false;
    bool stepping_ = false;
    bool stepped_ = false;
    const Node* steppingTarget_ = nullptr;
};

}  // namespace engine
