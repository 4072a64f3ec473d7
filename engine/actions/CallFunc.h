/*
 * Action that runs a stored function when update() is called, and does nothing if the function is
 * empty.
 */
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(float t) override;

private:
    std::function<void()> callback_;
};

}  // namespace engine
