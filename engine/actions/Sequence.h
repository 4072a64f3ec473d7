#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its actions one after the other; an instant action runs when the sequence's time
// reaches it, so a call-back after a 1 s move happens in the frame the move ends.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // The list ends with nullptr.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createFromList(collect(first, more...));
    }
    static Sequence* createFromList(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    template <class... More>
    static std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, More... more) {
        std::vector<FiniteTimeAction*> list{first, static_cast<FiniteTimeAction*>(more)...};
        while (!list.empty() && list.back() == nullptr) list.pop_back();
        return list;
    }

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    size_t next_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
