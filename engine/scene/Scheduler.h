#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// Timers keyed per target, and per-frame node updates. Callbacks may schedule, unschedule
// and destroy nodes (their own too) while the scheduler runs them; anything scheduled during
// an update starts counting with the next frame. Time comparisons allow 1e-4 s, so a 7.5 s
// timer fires on frame 450 of 1/60 s.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;
    static constexpr double kEpsilon = 1e-4;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // repeat = calls after the first; the first call waits `delay` (or `interval` when delay
    // is 0). Scheduling an existing key of the target replaces that timer. `paused` applies
    // when the target has nothing scheduled yet; otherwise the target keeps its state.
    void schedule(std::function<void(float)> callback, void* target, float interval,
                  unsigned repeat, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    // Timers and update of the target, and its paused state.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // node->update(dt) every frame; lower priorities run first.
    void scheduleUpdate(Node* node, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Timers first, then node updates.
    void update(float dt);
    // The target whose timer or update runs at this moment, or null: lets whoever reads the
    // trace tell which node a step belongs to.
    const void* runningTarget() const { return running_; }

private:
    struct Timer;
    struct UpdateEntry {
        Node* node;
        int priority;
        bool removed;
    };

    bool hasEntries(void* target) const;
    void applyPausedForNewTarget(void* target, bool paused);
    void runTimers(float dt);
    void runUpdates(float dt);
    void compact();

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> addedDuringUpdate_;
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> updatesAddedDuringUpdate_;
    std::unordered_set<void*> paused_;
    bool updating_ = false;
    const void* running_ = nullptr;
};

}  // namespace engine
