// The player in the first half of the story: the cut-scenes are watched; the forest walk
// is steered by taps onto the mushrooms coming; the phone, the go button and the shape
// lesson's next button are pressed once they show.
#include <algorithm>
#include <cmath>
#include <optional>

#include "host/desktop/game/GameAutoplayStrategy.h"

namespace {

constexpr int kPhoneTag = 11;
constexpr int kGoTag = 20;
constexpr int kNextTag = 5;
constexpr const char* kGround = "picLMF/story/gzbg.png";
// A new tap only when the aim moves by more than this: the hero keeps his height within
// ten units of a tap anyway.
constexpr float kAimSlack = 4;

using Node = GameAutoplayDump::Node;

// Taps choose the hero's height: aim his middle at the nearest mushroom still ahead on the
// ground piece that came in last (the one further right), the only one that counts.
class WalkOntoMushrooms : public GameAutoplayStrategy {
public:
    std::string next(const GameAutoplayDump& dump) override {
        auto heroes = dump.find([](const Node& n) { return n.shown && n.texture() == "T-Rex"; });
        auto pieces = dump.find([](const Node& n) { return n.shown && n.texture() == kGround; });
        if (heroes.empty() || pieces.empty()) return "";
        const Node* hero = heroes.front();
        const Node* piece = *std::max_element(
            pieces.begin(), pieces.end(),
            [](const Node* a, const Node* b) { return a->position().x < b->position().x; });
        std::optional<engine::Vec2> target;
        for (const Node* m :
             dump.find([piece](const Node& n) { return n.parent == piece && n.shown; })) {
            engine::Vec2 at = piece->world.origin + m->position();
            if (at.x > hero->world.minX() && (!target || at.x < target->x)) target = at;
        }
        if (!target) return "";
        const float feetToMiddle = hero->world.midY() - hero->position().y;
        const float aim = std::clamp(target->y - feetToMiddle, 5.0f, dump.screen().height - 5);
        if (aimed_ && std::fabs(aim - *aimed_) <= kAimSlack) return "";
        aimed_ = aim;
        return tapCommand({dump.screen().width * 0.6f, aim});
    }

private:
    std::optional<float> aimed_;
};

}  // namespace

void addStoryStrategies(GameAutoplayStrategies& table) {
    table["GZWalkLayer"] = [] { return std::make_unique<WalkOntoMushrooms>(); };
    table["GZTalkBoy"] = [] { return pressWhenShown(kPhoneTag); };
    table["CallLayer"] = [] { return pressWhenShown(kGoTag); };
    table["GZShapeLayer"] = [] { return pressWhenShown(kNextTag); };
}
