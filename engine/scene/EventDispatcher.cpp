/*
 * Keeps one list of registered listeners and walks it for each touch or key. Began touches and
 * keys go to a sorted snapshot from orderedListeners, while moves and ends go only to the
 * listeners that claimed that touch id in touches_. Handlers may add or remove listeners during a
 * walk, so the loops run over their own references and check registered_ before each call. For
 * this to work, every removal path clears that flag through unregister.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/detail/SceneGraphOrder.h"

namespace engine {

namespace {
const Node* rootOf(const Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

// The cast is unchecked. It holds because callers pass only listeners picked by type
// TouchOneByOne, or claimants that came from such a pick.
EventListenerTouchOneByOne* asTouch(EventListener* listener) {
    return static_cast<EventListenerTouchOneByOne*>(listener);
}
}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: scene-graph listener without %s ignored",
            listener ? "node" : "listener");
        return;
    }
    // Refused before any field is written, so the first registration keeps its node and priority.
    // Moving a listener to another node means removing it first.
    if (listener->registered_) {
        log("EventDispatcher: listener added twice; the second add is ignored");
        return;
    }
    listener->node_ = node;
    // Zero marks a scene-graph listener: isAskable and the ranking tell the two kinds apart by
    // this field. ~Node removes the listeners bound to it, so node_ does not outlive the node.
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0) {
        log("EventDispatcher: fixed-priority listener %s ignored",
            listener ? "with priority 0 (the scene graph's)" : "missing");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener added twice; the second add is ignored");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    // Breaks ties between equal ranks. A listener removed and added again gets a new number and so
    // goes behind its equals.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    unregister(listener);
    // Our reference goes only after the list is consistent: the listener's handlers may own
    // things whose destruction removes more listeners. A dispatch under way holds its own.
    RefPtr<EventListener> keep(listener);
    std::erase_if(listeners_,
                  [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    // Holds the references until erase_if is done. Dropping the last one inside the predicate
    // could destroy a handler whose captures remove more listeners while the list is half
    // compacted.
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(listeners_, [this, node, &removed](const RefPtr<EventListener>& l) {
        if (l->node_ != node) return false;
        unregister(l.get());
        removed.push_back(l);
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) unregister(l.get());
    // Both containers are emptied before the old contents are destroyed at return, so a destructor
    // that calls back in finds no listeners. Touches under way are dropped without a cancelled
    // call.
    auto removed = std::move(listeners_);
    auto touches = std::move(touches_);
    listeners_.clear();
    touches_.clear();
}

// Nodes come in registration order, and one with two touch listeners appears twice. Fixed-priority
// listeners have no node and are left out.
std::vector<Node*> EventDispatcher::touchNodes() const {
    std::vector<Node*> nodes;
    for (const auto& l : listeners_)
        if (l->type_ == EventListener::Type::TouchOneByOne && l->node_ && isAskable(l.get()))
            nodes.push_back(l->node_);
    return nodes;
}

// Tested when the snapshot is taken and again just before a began or key handler is called, since
// an earlier handler may have changed the answer.
bool EventDispatcher::isAskable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    return listener->fixedPriority_ != 0 || (listener->node_ && listener->node_->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(
    EventListener::Type type) const {
    std::vector<RefPtr<EventListener>> chosen;
    for (const auto& l : listeners_) {
        if (l->type_ == type && isAskable(l.get())) chosen.push_back(l);
    }

    // The draw order is taken now, from the trees the listeners' nodes live in, so that
    // reordering or reparenting since the listener was added counts.
    std::unordered_map<const Node*, int> drawOrder;
    for (const auto& l : chosen) {
        if (!l->node_) continue;
        const Node* root = rootOf(l->node_);
        if (!drawOrder.count(root)) collectDrawOrder(root, drawOrder);
    }

    // Rank: fixed < 0 first, then the scene graph front to back, then fixed > 0.
    auto rank = [&drawOrder](const EventListener* l) -> std::pair<int, long> {
        if (l->fixedPriority_ < 0) return {0, l->fixedPriority_};
        if (l->fixedPriority_ > 0) return {2, l->fixedPriority_};
        // Negated so that the node drawn last sorts first. With fixed priorities -5 and 2 and
        // nodes drawn 3rd and 7th, the ranks sort as {0,-5}, {1,-7}, {1,-3}, {2,2}.
        return {1, -static_cast<long>(drawOrder.at(l->node_))};
    };
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&rank](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         auto ra = rank(a.get()), rb = rank(b.get());
                         if (ra != rb) return ra < rb;
                         return a->order_ < b->order_;
                     });
    return chosen;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 world) {
    if (!enabled_) return;
    // A touch that began twice lost its end somewhere: close the old one first.
    if (touches_.count(id))
        finishTouch(id, touches_[id].touch->getLocation(), TouchPhase::Cancelled);

    ActiveTouch active{makeRef<Touch>(id, world), {}};
    EventTouch event(TouchPhase::Began);
    for (auto& listener : orderedListeners(EventListener::Type::TouchOneByOne)) {
        if (!isAskable(listener.get())) continue;  // removed or disabled by an earlier handler
        auto* touchListener = asTouch(listener.get());
        if (!touchListener->onTouchBegan) continue;
        event.setCurrentTarget(listener->node_);
        bool claimed = touchListener->onTouchBegan(active.touch.get(), &event);
        // A handler that removed its own listener claims nothing and swallows nothing, even if it
        // returned true; the touch goes on to the next listener.
        if (claimed && listener->registered_) {
            active.claimedBy.push_back(listener);
            if (touchListener->isSwallowTouches()) break;
        }
        // Comes after the claim is recorded, so a listener can both claim the touch and stop the
        // event.
        if (event.isStopped()) break;
    }
    // A touch nobody claimed is not stored, so its later moves and end return early.
    if (!active.claimedBy.empty()) touches_[id] = std::move(active);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 world) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    if (!enabled_) return;
    // Copies: a handler may remove listeners or start another touch.
    RefPtr<Touch> touch = found->second.touch;
    auto claimedBy = found->second.claimedBy;
    touch->moveTo(world);
    EventTouch event(TouchPhase::Moved);
    for (auto& listener : claimedBy) {
        // Only registration is checked, not isAskable: a claimant disabled since the touch began
        // still gets its moves and its end.
        if (!listener->registered_) continue;
        auto* touchListener = asTouch(listener.get());
        event.setCurrentTarget(listener->node_);
        if (touchListener->onTouchMoved) touchListener->onTouchMoved(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 world) {
    finishTouch(id, world, TouchPhase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 world) {
    finishTouch(id, world, TouchPhase::Cancelled);
}

void EventDispatcher::finishTouch(int id, Vec2 world, TouchPhase code) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    ActiveTouch active = std::move(found->second);
    // Erased before any handler runs, so a handler may begin a new touch with the same id, and
    // before the enabled_ test, so a touch ending while disabled leaves no entry behind.
    touches_.erase(found);
    if (!enabled_) return;  // ended during a transition: forgotten

    active.touch->moveTo(world);
    EventTouch event(code);
    for (auto& listener : active.claimedBy) {
        if (!listener->registered_) continue;
        auto* touchListener = asTouch(listener.get());
        auto& handler = code == TouchPhase::Ended ? touchListener->onTouchEnded
                                                  : touchListener->onTouchCancelled;
        event.setCurrentTarget(listener->node_);
        if (handler) handler(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode code) { dispatchKey(code, true); }

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode code) { dispatchKey(code, false); }

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    if (!enabled_) return;
    EventKeyboard event(code, pressed);
    // Keys have no claims: the listeners are chosen afresh for press and release, so a release can
    // reach one that never saw the press. The key passes down the whole order until a handler
    // stops the event.
    for (auto& listener : orderedListeners(EventListener::Type::Keyboard)) {
        if (!isAskable(listener.get())) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener.get());
        auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        event.setCurrentTarget(listener->node_);
        if (handler) handler(code, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
