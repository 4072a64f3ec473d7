#pragma once

#include <nlohmann/json.hpp>

#include "engine/automation/Autoplay.h"

namespace demo {

// Plays the demo as a tool would: looks for the button in a dump, presses it, taps the
// second screen to come back, then presses back to end.
class DemoAutoplay : public engine::Autoplay {
public:
    std::string nextCommand(const nlohmann::json& lastAnswer) override;

private:
    int step_ = 0;
};

// The centre of the first node named `name` in a dump tree, as "X Y"; "" when absent.
std::string centreOf(const nlohmann::json& tree, const std::string& name);

}  // namespace demo
