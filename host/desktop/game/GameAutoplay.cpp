#include "host/desktop/game/GameAutoplay.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/math/Vec2.h"

namespace {

// The centre of the first button with this tag, depth first.
std::optional<engine::Vec2> findButton(const nlohmann::json& node, int tag) {
    if (node.value("type", "") == "Button" && node.value("tag", -1) == tag &&
        node.value("visible", false)) {
        const auto& box = node["world"];
        return engine::Vec2{box[0].get<float>() + box[2].get<float>() / 2,
                            box[1].get<float>() + box[3].get<float>() / 2};
    }
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (auto found = findButton(child, tag)) return found;
    return std::nullopt;
}

}  // namespace

GameAutoplay::GameAutoplay()
    : steps_{
          "advance 26",  // the four narrated story pages turn by themselves
          "press 774",   // start, on the home scene
          "advance 3",
          "press 2",     // chapter 2 on the board: its notice and spoken hint
          "advance 6",
          "press 1",     // chapter 1: the story, where it was left
          "advance 10",
          "key back",    // and home again
          "advance 3",
      } {}

std::string GameAutoplay::nextCommand(const nlohmann::json& lastAnswer) {
    if (pendingTag_ >= 0) {
        int tag = pendingTag_;
        pendingTag_ = -1;
        if (auto centre = findButton(lastAnswer.value("tree", nlohmann::json::object()), tag))
            return "tap " + std::to_string(centre->x) + " " + std::to_string(centre->y);
        engine::log("Autoplay: no button with tag %d in %s", tag,
                    lastAnswer.value("scene", "?").c_str());
    }
    if (next_ >= steps_.size()) return "";
    const std::string& step = steps_[next_++];
    if (step.rfind("press ", 0) == 0) {
        pendingTag_ = std::stoi(step.substr(6));
        return "dump";
    }
    return step;
}
