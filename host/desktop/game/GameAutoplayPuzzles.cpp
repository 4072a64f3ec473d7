// The player in the drag puzzles of the story's second half. It reads each target's picture
// from the screen and drags the piece that picture asks for onto it: the plank whose sign a
// gap shows, the key whose sign a lock shows, a swimming fish of the kind a picture shows.
// Drags made too early (the gate still closed, a right drop still flying) are not taken up
// and simply come again.
#include <cstdio>
#include <optional>
#include <string>

#include "host/desktop/game/GameAutoplayStrategy.h"

namespace {

using Node = GameAutoplayDump::Node;

constexpr float kDragSeconds = 0.4f;
// A piece that reached its target stands there within this distance (layout units).
constexpr float kLanded = 1;

std::string dragCommand(engine::Vec2 from, engine::Vec2 to) {
    char command[96];
    std::snprintf(command, sizeof command, "drag %.1f %.1f %.1f %.1f %.2f", from.x, from.y, to.x,
                  to.y, kDragSeconds);
    return command;
}

std::string numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

const Node* shownWith(const GameAutoplayDump& dump, const std::function<bool(const Node&)>& which) {
    auto found = dump.find([&which](const Node& n) { return n.shown && which(n); });
    return found.empty() ? nullptr : found.front();
}

const Node* byTag(const GameAutoplayDump& dump, int tag) {
    auto found = dump.find([tag](const Node& n) { return n.tag() == tag; });
    return found.empty() ? nullptr : found.front();
}

bool standsOn(const Node& piece, const Node& target) {
    engine::Vec2 d = piece.position() - target.position();
    return d.x * d.x + d.y * d.y <= kLanded * kLanded;
}

// Pieces tagged from `firstPiece` go to the target (tagged from `firstTarget`) showing their
// sign; a piece standing on it, or a target that no longer shows the sign, is done.
class DragBySign : public GameAutoplayStrategy {
public:
    struct Puzzle {
        int firstPiece;
        int pieces;
        int firstTarget;
        int targets;
        const char* sign;  // the target's picture asking for piece n (1-based)
        int readyTag;      // a widget that shows once play begins (-1: none)
    };

    explicit DragBySign(const Puzzle& puzzle) : puzzle_(puzzle) {}

    std::string next(const GameAutoplayDump& dump) override {
        if (puzzle_.readyTag >= 0) {
            const Node* ready = byTag(dump, puzzle_.readyTag);
            if (!ready || !ready->shown) return "";
        }
        for (int i = 0; i < puzzle_.pieces; ++i) {
            int k = (next_ + i) % puzzle_.pieces;
            const Node* piece = byTag(dump, puzzle_.firstPiece + k);
            const Node* target = targetOf(dump, k);
            if (!piece || !target || standsOn(*piece, *target)) continue;
            next_ = k + 1;
            return dragCommand(piece->centre(), target->centre());
        }
        return "";
    }

private:
    const Node* targetOf(const GameAutoplayDump& dump, int k) const {
        std::string sign = numbered(puzzle_.sign, k + 1);
        for (int t = 0; t < puzzle_.targets; ++t) {
            const Node* target = byTag(dump, puzzle_.firstTarget + t);
            if (target && target->texture() == sign) return target;
        }
        return nullptr;
    }

    Puzzle puzzle_;
    int next_ = 0;
};

// The pond's fish by kind, in the order of the target pictures x1 to x11.
constexpr const char* kFishNames[] = {"bimuyu", "fancheyu", "feiyu",     "haima",
                                      "haitun", "haixing",  "pangxie",   "shanjingyu",
                                      "shayu",  "shuimu",   "xiaochouyu"};
constexpr int kKinds = sizeof kFishNames / sizeof kFishNames[0];

// Waits for a fish of a kind a shown picture asks for to swim well inside the screen, then
// drops it with the finger in the middle of that picture.
class CatchAskedFish : public GameAutoplayStrategy {
public:
    std::string next(const GameAutoplayDump& dump) override {
        for (int tag : {210, 211}) {
            const Node* target = byTag(dump, tag);
            if (!target || !target->shown) continue;
            int kind = kindAsked(target->texture());
            if (kind < 0) continue;
            std::string fish = std::string(kFishNames[kind]) + "1.png";
            float width = dump.screen().width;
            const Node* swimmer = shownWith(dump, [&](const Node& n) {
                return n.type() == "SpriteFish" && n.texture() == fish && n.centre().x > 60 &&
                       n.centre().x < width - 60 && n.centre().y < target->world.minY();
            });
            if (swimmer) return dragCommand(swimmer->centre(), target->centre());
        }
        return "";
    }

private:
    static int kindAsked(const std::string& picture) {
        for (int n = 1; n <= kKinds; ++n)
            if (picture == numbered("x%i.png", n)) return n - 1;
        return -1;
    }
};

}  // namespace

void addPuzzleStrategies(GameAutoplayStrategies& table) {
    table["GZRiverLayer"] = [] {
        return std::make_unique<DragBySign>(
            DragBySign::Puzzle{10, 4, 20, 7, "picLMF/river/x%i.png", -1});
    };
    table["GZKeyLayer"] = [] {
        return std::make_unique<DragBySign>(
            DragBySign::Puzzle{10, 3, 20, 3, "picLMF/key/k%i.png", 50});
    };
    table["GZTuoFishLayer"] = [] { return std::make_unique<CatchAskedFish>(); };
}
