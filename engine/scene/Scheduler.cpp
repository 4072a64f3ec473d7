/*
 * Runs timers and per-frame node updates, both kept in lists that callbacks may change while they
 * are being walked. While updating_ is set, a removal only marks its entry and an addition waits
 * in a side list, so the indices of the running loops stay valid. compact() then drops the marked
 * entries and merges the waiting ones, at the end of update() or at once when no update is
 * running. Lookups therefore have to search both lists and ignore marked entries. Pausing is kept
 * per target in paused_, apart from the entries.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

struct Scheduler::Timer {
    std::function<void(float)> callback;
    void* target;
    std::string key;
    double interval;
    double delay;
    unsigned repeat;  // calls after the first
    unsigned calls = 0;
    double elapsed = 0;
    bool waitingForDelay;
    bool removed = false;

    // Adds dt; true when the timer is due now (at most once a frame). `waited` is the time
    // since the previous call (or since it was scheduled).
    bool advance(float dt, double& waited) {
        elapsed += dt;
        // The delay replaces the interval for the first call only. With delay 3 and interval 1,
        // calls fall due at 3, 4 and 5 seconds.
        double wait = waitingForDelay ? delay : interval;
        if (elapsed < wait - kEpsilon) return false;
        waited = elapsed;
        // Keep the remainder so a repeating timer does not drift by a frame each time; never
        // more than one interval of it, so a timer faster than the frames cannot pile up.
        waitingForDelay = false;
        // With interval 1 and elapsed 1.25, the callback gets 1.25 and 0.25 is carried over. With
        // interval 0.5 and a single 2 s frame, the remainder 1.5 is cut to 0.5, which makes the
        // timer due once more on the next frame and then back in step. The lower bound is needed
        // because kEpsilon lets a timer fire slightly early, which would leave a negative
        // remainder.
        elapsed = interval > 0 ? std::clamp(elapsed - wait, 0.0, interval) : 0.0;
        return true;
    }
    // Expects calls to include the call about to be made: repeat 0 finishes at the first call,
    // repeat 2 at the third.
    bool finishedAfterCall() const { return repeat != kRepeatForever && calls > repeat; }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Marked entries stay in the lists until compact(), so they must not count as live here.
bool Scheduler::hasEntries(void* target) const {
    auto live = [target](const std::shared_ptr<Timer>& t) {
        return t->target == target && !t->removed;
    };
    auto liveUpdate = [target](const UpdateEntry& u) { return u.node == target && !u.removed; };
    return std::any_of(timers_.begin(), timers_.end(), live) ||
           std::any_of(addedDuringUpdate_.begin(), addedDuringUpdate_.end(), live) ||
           std::any_of(updates_.begin(), updates_.end(), liveUpdate) ||
           std::any_of(updatesAddedDuringUpdate_.begin(), updatesAddedDuringUpdate_.end(),
                       liveUpdate);
}

// The paused state is shared by all of a target's timers and its update, so a new entry may set it
// only when nothing else of the target is live. A mark left over from earlier entries is
// overwritten in that case, in either direction.
void Scheduler::applyPausedForNewTarget(void* target, bool paused) {
    if (hasEntries(target)) return;
    if (paused)
        paused_.insert(target);
    else
        paused_.erase(target);
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    // Returning before unschedule() means that an empty callback leaves an existing timer with
    // this key in place.
    if (!callback) return;
    // Goes before the pause check: when the replaced timer was the target's only entry, the target
    // counts as new and takes `paused` from this call.
    unschedule(key, target);
    applyPausedForNewTarget(target, paused);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0;
    (updating_ ? addedDuringUpdate_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* list : {&timers_, &addedDuringUpdate_})
        for (auto& t : *list)
            if (t->target == target && t->key == key) t->removed = true;
    // Erasing during an update would shift the elements under the loops in runTimers() and
    // runUpdates(), so the mark has to do until update() compacts.
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&timers_, &addedDuringUpdate_})
        for (auto& t : *list)
            if (t->target == target) t->removed = true;
    unscheduleUpdate(target);
    // The set holds bare pointers, so a mark left behind would also apply to a later object at the
    // same address.
    paused_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &addedDuringUpdate_})
        for (auto& t : *list) t->removed = true;
    for (auto* list : {&updates_, &updatesAddedDuringUpdate_})
        for (auto& u : *list) u.removed = true;
    paused_.clear();
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (auto* list : {&timers_, &addedDuringUpdate_})
        for (auto& t : *list)
            if (t->target == target && t->key == key && !t->removed) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    // A node has at most one live update entry. Scheduling it again, even with the same priority,
    // moves it behind its equals.
    unscheduleUpdate(node);
    applyPausedForNewTarget(node, paused);
    UpdateEntry entry{node, priority, false};
    if (updating_) {
        // The waiting list is unsorted; compact() passes its entries through this method again to
        // find their places.
        updatesAddedDuringUpdate_.push_back(entry);
        return;
    }
    // After the last entry of the same priority: equal priorities run in scheduling order.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    // With priorities 0, 0, 5 in the list, a new 0 goes in at index 2, before the 5.
    updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&updates_, &updatesAddedDuringUpdate_})
        for (auto& u : *list)
            if (u.node == target) u.removed = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return paused_.count(target) != 0; }

void Scheduler::update(float dt) {
    updating_ = true;
    runTimers(dt);
    runUpdates(dt);
    updating_ = false;
    compact();
}

void Scheduler::runTimers(float dt) {
    // Index loop: timers added meanwhile go to addedDuringUpdate_, so timers_ keeps its size.
    for (size_t i = 0; i < timers_.size(); ++i) {
        std::shared_ptr<Timer> timer = timers_[i];  // alive even if the callback unschedules it
        // Skipped before advance(), so a paused timer gathers no time and resumes with the wait it
        // had left.
        if (timer->removed || isTargetPaused(timer->target)) continue;
        double waited = 0;
        if (!timer->advance(dt, waited)) continue;
        ++timer->calls;
        // Marked before the callback runs, so during its last call the key already counts as
        // unscheduled and the callback can schedule it afresh.
        if (timer->finishedAfterCall()) timer->removed = true;
        running_ = timer->target;
        timer->callback(static_cast<float>(waited));
        running_ = nullptr;
    }
}

void Scheduler::runUpdates(float dt) {
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry entry = updates_[i];
        // Checked at the entry's own turn, so a timer or an earlier update in this frame can still
        // remove or pause it.
        if (entry.removed || isTargetPaused(entry.node)) continue;
        // Retained so that an update removing its own node finishes safely.
        RefPtr<Node> keep(entry.node);
        running_ = entry.node;
        entry.node->update(dt);
        running_ = nullptr;
    }
}

// Must not run while updating_ is set, as it resizes the lists being walked. Waiting timers are
// appended in the order they were scheduled.
void Scheduler::compact() {
    auto dead = [](const std::shared_ptr<Timer>& t) { return t->removed; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    for (auto& t : addedDuringUpdate_)
        if (!t->removed) timers_.push_back(std::move(t));
    addedDuringUpdate_.clear();

    auto deadUpdate = [](const UpdateEntry& u) { return u.removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), deadUpdate), updates_.end());
    std::vector<UpdateEntry> added;
    // scheduleUpdate() below calls unscheduleUpdate(), which calls compact() again. Emptying the
    // member first gives those nested calls nothing to merge and keeps this loop's list from
    // changing.
    added.swap(updatesAddedDuringUpdate_);
    for (const UpdateEntry& u : added)
        if (!u.removed) scheduleUpdate(u.node, u.priority, isTargetPaused(u.node));
}

}  // namespace engine
