/*
 * Runs the demo through a fixed script, one command a call, with step_ as the place in it. Step 2
 * alone reads the last answer: it has to be the reply to the dump of step 1, where centreOf looks
 * for the button. Past the last step the command is empty.
 */
#include "host/desktop/demo/DemoAutoplay.h"

#include <sstream>

namespace demo {

std::string centreOf(const nlohmann::json& tree, const std::string& name) {
    if (!tree.is_object()) return "";
    if (tree.value("name", "") == name && tree.contains("world") && tree["world"].size() == 4) {
        const auto& w = tree["world"];
        std::ostringstream out;
        // The box is x, y, width, height: 420 50 120 120 gives "480 110".
        out << w[0].get<double>() + w[2].get<double>() / 2 << " "
            << w[1].get<double>() + w[3].get<double>() / 2;
        return out.str();
    }
    for (const auto& child : tree.value("children", nlohmann::json::array())) {
        std::string found = centreOf(child, name);
        if (!found.empty()) return found;
    }
    return "";
}

std::string DemoAutoplay::nextCommand(const nlohmann::json& lastAnswer) {
    switch (step_++) {
        case 0:
            return "advance 2";
        case 1:
            return "dump";
        case 2: {
            std::string at = centreOf(lastAnswer.value("tree", nlohmann::json()), "go");
            // Without the button in the dump, taps where it stands on a screen 960 wide.
            return at.empty() ? "tap 480 110" : "tap " + at;
        }
        case 3:
            return "advance 3";
        case 4:
            return "tap 480 270";
        case 5:
            return "advance 3";
        case 6:
            return "key back";
        default:
            return "";
    }
}

}  // namespace demo
