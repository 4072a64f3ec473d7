// Every scene on the screens a child may hold, measured from the automation dump at several
// moments of each scene: which set of the pictures is drawn (1x while a design unit covers up
// to 1.5 pixels, 2x beyond: twice the pixels each way, the same size on screen), whether the
// buttons lie inside the screen, none over another, whether the puzzles' pieces and the figures
// of the puzzles and the call stand inside it, and whether each character keeps its height
// beside the hero.
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/automation/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "testsupport/GameSceneTest.h"

namespace {

using nlohmann::json;

struct Screen {
    const char* name;
    int width, height;
    int pictureScale;  // against the 960 x 540 screen
};

const Screen k169{"16:9", 960, 540, 1};
const Screen kScreens[] = {
    {"4:3", 1024, 768, 1},   // 1.42 pixels a unit: still the 1x set
    k169,                    //
    {"20:9", 1200, 540, 1},  //
    {"20:9 large", 2400, 1080, 2},
};

// Moments of each scene, in seconds after it has come in.
const double kMoments[] = {0.5, 3, 8};

class EveryScreenTest : public gametest::GameSceneTest {
protected:
    // The dump of `name` at each moment on `screen`.
    std::vector<json> dumpsOf(const std::string& name, const Screen& screen,
                              std::span<const double> moments = kMoments) {
        // Figures and sheets are kept while a scene shows them: an empty scene first lets go
        // of everything loaded for the last screen size.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        settle();
        frames(2);
        useScreen(screen.width, screen.height);
        engine::Director::getInstance()->replaceScene(
            engine::SceneRegistry::instance().create(name));
        settle();
        std::vector<json> dumps;
        double at = 0;
        for (double moment : moments) {
            advance(moment - at);
            at = moment;
            dumps.push_back(control("dump"));
        }
        return dumps;
    }
};

using Sizes = std::map<std::string, json>;  // texture name -> [w, h]

void collectSizes(const json& node, Sizes& out) {
    const json& size = node["texture_size"];
    // Bitmap-font pages are drawn from text, not from a vector source: one set only.
    if (node["type"] != "TextBMFont" && size[0].get<int>() > 0)
        out[node["texture"].get<std::string>()] = size;
    for (const auto& child : node["children"]) collectSizes(child, out);
}

Sizes sizesIn(const std::vector<json>& dumps) {
    Sizes sizes;
    for (const json& dump : dumps) collectSizes(dump["tree"], sizes);
    return sizes;
}

TEST_F(EveryScreenTest, EverySceneDrawsTheSetItsScreenAsksFor) {
    for (const std::string& name : engine::SceneRegistry::instance().names()) {
        SCOPED_TRACE(name);
        Sizes once = sizesIn(dumpsOf(name, k169));
        EXPECT_FALSE(once.empty()) << "no picture at all";
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            int compared = 0;
            for (const auto& [texture, size] : sizesIn(dumpsOf(name, screen))) {
                auto reference = once.find(texture);
                if (reference == once.end()) continue;  // shown on one screen only
                ++compared;
                EXPECT_EQ(size[0].get<int>(), screen.pictureScale * reference->second[0].get<int>())
                    << texture;
                EXPECT_EQ(size[1].get<int>(), screen.pictureScale * reference->second[1].get<int>())
                    << texture;
            }
            EXPECT_GT(compared, 0);
        }
    }
}

struct Box {
    std::string what;
    float x, y, w, h;  // visible-area units
};

// The privacy tab is centred on the screen's right edge; its picture draws its face in its
// left half, which is what must lie inside.
bool isEdgeTab(const std::string& picture) { return picture.starts_with("gmore/pr"); }

// Buttons a child can see: visible all the way up and not faded out.
void collectButtons(const json& node, std::vector<Box>& out) {
    if (!node["visible"].get<bool>() || node["opacity"].get<int>() == 0) return;
    const json& world = node["world"];
    if (node["type"] == "Button" && world[2].get<float>() > 0)
        out.push_back({node["texture"].get<std::string>(), world[0].get<float>(),
                       world[1].get<float>(),
                       world[2].get<float>() / (isEdgeTab(node["texture"]) ? 2.f : 1.f),
                       world[3].get<float>()});
    for (const auto& child : node["children"]) collectButtons(child, out);
}

// Anti-aliased edges and a swing's corners may graze the edge or a neighbour.
constexpr float kGrace = 3;

TEST_F(EveryScreenTest, ButtonsLieInsideTheScreenNoneOverAnother) {
    for (const std::string& name : engine::SceneRegistry::instance().names()) {
        SCOPED_TRACE(name);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            const float visibleWidth = 540.f * float(screen.width) / float(screen.height);
            std::vector<json> dumps = dumpsOf(name, screen);
            for (size_t moment = 0; moment < dumps.size(); ++moment) {
                SCOPED_TRACE("at " + std::to_string(kMoments[moment]) + " s");
                std::vector<Box> buttons;
                collectButtons(dumps[moment]["tree"], buttons);
                for (size_t i = 0; i < buttons.size(); ++i) {
                    const Box& a = buttons[i];
                    EXPECT_TRUE(a.x >= -kGrace && a.y >= -kGrace &&
                                a.x + a.w <= visibleWidth + kGrace && a.y + a.h <= 540 + kGrace)
                        << a.what << " at " << a.x << ", " << a.y << " size " << a.w << " x "
                        << a.h;
                    for (size_t j = i + 1; j < buttons.size(); ++j) {
                        const Box& b = buttons[j];
                        const bool apart = a.x + a.w <= b.x + kGrace || b.x + b.w <= a.x + kGrace ||
                                           a.y + a.h <= b.y + kGrace || b.y + b.h <= a.y + kGrace;
                        EXPECT_TRUE(apart) << a.what << " and " << b.what;
                    }
                }
            }
        }
    }
}

// The pieces of each puzzle, by picture: what a child drags and where it goes. The pond's fish
// swim through the screen (their own test holds the stream); its pictures of the two asked
// kinds stand.
struct PuzzlePieces {
    const char* scene;
    bool (*isPiece)(const std::string& picture);
};
const PuzzlePieces kPuzzlePieces[] = {
    {"GZRiverLayer", [](const std::string& p) { return p.starts_with("picLMF/river/"); }},
    {"GZKeyLayer", [](const std::string& p) { return p.starts_with("picLMF/key/"); }},
    {"GZShapeLayer", [](const std::string& p) { return p.starts_with("picLMF/shape/"); }},
    {"GZTuoFishLayer",
     [](const std::string& p) {
         return p.size() > 1 && p[0] == 'x' && std::isdigit(static_cast<unsigned char>(p[1]));
     }},
};

void collectPictures(const json& node, std::vector<Box>& out) {
    if (!node["visible"].get<bool>() || node["opacity"].get<int>() == 0) return;
    const json& world = node["world"];
    if (world[2].get<float>() > 0 && node["type"] != "TextBMFont")
        out.push_back({node["texture"].get<std::string>(), world[0].get<float>(),
                       world[1].get<float>(), world[2].get<float>(), world[3].get<float>()});
    for (const auto& child : node["children"]) collectPictures(child, out);
}

TEST_F(EveryScreenTest, PuzzlePiecesLieInsideTheScreen) {
    const double moments[] = {3, 8, 14};
    for (const PuzzlePieces& puzzle : kPuzzlePieces) {
        SCOPED_TRACE(puzzle.scene);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            const float visibleWidth = 540.f * float(screen.width) / float(screen.height);
            std::vector<json> dumps = dumpsOf(puzzle.scene, screen, moments);
            int pieces = 0;
            for (size_t moment = 0; moment < dumps.size(); ++moment) {
                SCOPED_TRACE("at " + std::to_string(moments[moment]) + " s");
                std::vector<Box> pictures;
                collectPictures(dumps[moment]["tree"], pictures);
                for (const Box& p : pictures) {
                    if (!puzzle.isPiece(p.what)) continue;
                    ++pieces;
                    EXPECT_TRUE(p.x >= -kGrace && p.y >= -kGrace &&
                                p.x + p.w <= visibleWidth + kGrace && p.y + p.h <= 540 + kGrace)
                        << p.what << " at " << p.x << ", " << p.y << " size " << p.w << " x "
                        << p.h;
                }
            }
            EXPECT_GT(pieces, 0) << "no piece seen";
        }
    }
}

// The puzzles' figures stand still where a child plays, once they have walked in, and so do
// the call's, all through the call; other story scenes walk theirs in and out.
struct StandingCast {
    const char* scene;
    std::vector<double> moments;
};
const StandingCast kStandingCasts[] = {
    {"GZKeyLayer", {8, 14}},     {"GZRiverLayer", {8, 14}},          {"GZShapeLayer", {8, 14}},
    {"GZTuoFishLayer", {8, 14}}, {"CallLayer", {3, 12, 20, 30, 38}},
};

void collectFigures(const json& node, std::vector<Box>& out) {
    if (!node["visible"].get<bool>() || node["opacity"].get<int>() == 0) return;
    const json& world = node["world"];
    if (node["type"] == "ArmatureModel")
        out.push_back({node["texture"].get<std::string>(), world[0].get<float>(),
                       world[1].get<float>(), world[2].get<float>(), world[3].get<float>()});
    for (const auto& child : node["children"]) collectFigures(child, out);
}

TEST_F(EveryScreenTest, StandingFiguresStandInsideTheScreen) {
    for (const StandingCast& cast : kStandingCasts) {
        SCOPED_TRACE(cast.scene);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            const float visibleWidth = 540.f * float(screen.width) / float(screen.height);
            std::vector<json> dumps = dumpsOf(cast.scene, screen, cast.moments);
            for (size_t moment = 0; moment < dumps.size(); ++moment) {
                SCOPED_TRACE("at " + std::to_string(cast.moments[moment]) + " s");
                std::vector<Box> figures;
                collectFigures(dumps[moment]["tree"], figures);
                for (const Box& f : figures) {
                    // Below the screen's bottom is where figures wait to come in.
                    if (f.y + f.h <= 0) continue;
                    EXPECT_TRUE(f.x >= -kGrace && f.x + f.w <= visibleWidth + kGrace &&
                                f.y + f.h <= 540 + kGrace)
                        << f.what << " at " << f.x << ", " << f.y << " size " << f.w << " x "
                        << f.h;
                }
            }
        }
    }
}

// The cast sheet of docs/assets.md: each character's height over the hero's, measured as the
// world heights of their boxes in the dump.
struct SheetHeight {
    const char* figure;  // the rig
    float height;        // over the hero's
};
const SheetHeight kCastSheet[] = {
    {"helonga", 0.5f},      // the sidekick
    {"boya", 0.35f},        // the boy
    {"boyb", 0.37f},        // the princess
    {"maiasaurusa", 1.5f},  // the chief
    {"wrabbita", 0.5f},     // the rabbit
    {"giraffea", 2.6f},     // the giraffe
};

// Where the staging gives a figure another scale beside the hero than where the figure keeps
// the sheet, no rig can keep both: there the figure is held to the sheet times the ratio of
// the two scale pairs (the figure's scale over the hero's, here and where the sheet holds).
struct ForcedHeight {
    const char* scene;
    const char* figure;
    float pair;    // the figure's scale over the hero's in this scene
    float factor;  // its height here over the sheet's
    const char* why;
};
const ForcedHeight kForcedHeights[] = {
    {"GZTalkBoy", "boya", 0.2f / 0.2f, 1 / 0.6f, "the crying boy at 0.2 beside the hero at 0.2"},
    {"GZShapeover", "boya", 0.2f / 0.2f, 1 / 0.6f,
     "the boy walks at 0.2 beside the hero at 0.2; riding, at 0.6 of him"},
    {"GZFindgz", "boya", 0.3f / 0.2f, 1.5f / 0.6f, "the boy at 0.3 beside the hero at 0.2"},
    {"GZFindgz", "boyb", 0.6f / 0.2f, 1.5f / 0.6f,
     "the princess (0.6) hugs the boy, who is at 0.3 beside the hero at 0.2: she keeps his size"},
    {"GZFindgz", "wrabbita", 0.8f, 0.8f / (0.5f / 0.2f),
     "the rabbit rides at 0.8 of the hero; on its own, 0.5 beside his 0.2"},
    {"TaskGongzhu", "maiasaurusa", 0.3f / 0.3f, 1 / (0.5f / 0.2f),
     "the chief at 0.3 beside the hero at 0.3; at the party, 0.5 beside his 0.2"},
};

// Moments late enough for the figures who come in later (the crying boy, the rabbit).
const double kCastMoments[] = {0.5, 3, 8, 14, 20};

// A drawing 15% larger or smaller than its part reads as another size.
constexpr float kHeightTolerance = 0.15f;

struct CastMember {
    std::string figure;
    float height;  // world units
    float scale;   // of the figure in the world
};

void collectCast(const json& node, float scale, std::vector<CastMember>& out) {
    if (!node["visible"].get<bool>() || node["opacity"].get<int>() == 0) return;
    scale *= std::abs(node["scale"].get<float>());
    if (node["type"] == "ArmatureModel")
        out.push_back({node["texture"].get<std::string>(), node["world"][3].get<float>(), scale});
    for (const auto& child : node["children"]) collectCast(child, scale, out);
}

// The pair a figure stands at beside the hero is its scale over his: one that an exception
// names holds it to its forced height, any other to the sheet.
float expectedHeight(const std::string& scene, const CastMember& member, float pair, float sheet) {
    for (const ForcedHeight& forced : kForcedHeights)
        if (scene == forced.scene && member.figure == forced.figure &&
            std::abs(pair / forced.pair - 1) < 0.01f)
            return sheet * forced.factor;
    return sheet;
}

// The figures of one dump and the hero among them, if he is there.
struct CastShown {
    std::string scene;  // the scene shown, which may be the one after the scene started
    std::vector<CastMember> members;
    std::optional<CastMember> hero;
};

CastShown castShown(const json& dump) {
    CastShown shown{dump["scene"].get<std::string>(), {}};
    collectCast(dump["tree"], 1, shown.members);
    for (const CastMember& member : shown.members)
        if (member.figure == "T-Rex" && member.height > 0) shown.hero = member;
    return shown;
}

TEST_F(EveryScreenTest, EachCharacterKeepsItsHeightBesideTheHero) {
    int measured = 0;
    for (const std::string& name : engine::SceneRegistry::instance().names()) {
        SCOPED_TRACE(name);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            std::vector<json> dumps = dumpsOf(name, screen, kCastMoments);
            for (size_t moment = 0; moment < dumps.size(); ++moment) {
                const CastShown shown = castShown(dumps[moment]);
                SCOPED_TRACE(shown.scene + " at " + std::to_string(kCastMoments[moment]) + " s");
                if (!shown.hero) continue;
                for (const CastMember& member : shown.members)
                    for (const SheetHeight& sheet : kCastSheet) {
                        if (member.figure != sheet.figure) continue;
                        ++measured;
                        const float pair = member.scale / shown.hero->scale;
                        const float expected =
                            expectedHeight(shown.scene, member, pair, sheet.height);
                        const float ratio = member.height / shown.hero->height;
                        EXPECT_LE(std::abs(ratio / expected - 1), kHeightTolerance)
                            << member.figure << " at " << pair << " of the hero's scale is "
                            << ratio << " of his height, not " << expected;
                    }
            }
        }
    }
    EXPECT_GT(measured, 0);
}

// Every exception names a scene and scale pair where its figure really stands beside the
// hero: one left behind by a changed staging would hide nothing and should go.
TEST_F(EveryScreenTest, EachForcedHeightIsSeen) {
    for (const ForcedHeight& forced : kForcedHeights) {
        SCOPED_TRACE(std::string(forced.scene) + " " + forced.figure);
        bool seen = false;
        for (const json& dump : dumpsOf(forced.scene, k169, kCastMoments)) {
            const CastShown shown = castShown(dump);
            if (!shown.hero || shown.scene != forced.scene) continue;
            for (const CastMember& member : shown.members)
                seen =
                    seen || (member.figure == forced.figure &&
                             std::abs(member.scale / shown.hero->scale / forced.pair - 1) < 0.01f);
        }
        EXPECT_TRUE(seen) << forced.why;
    }
}

// Where the T-Rex rig draws his legs in his box, as fractions of its width from his snout and
// of its height from his feet.
constexpr float kLegsFromSnout = 0.26f, kLegsToSnout = 0.52f, kLegsHeight = 0.36f;

struct Rider {
    std::string figure;
    Box box;
};

struct Carrier {
    Box box;
    bool facesRight = false;  // the rig faces left; mirrored in the world, he faces right
    std::vector<Rider> riders;
};

Box worldBox(const json& node) {
    const json& world = node["world"];
    return {node["texture"].get<std::string>(), world[0].get<float>(), world[1].get<float>(),
            world[2].get<float>(), world[3].get<float>()};
}

void findHero(const json& node, bool mirrored, std::optional<Carrier>& out) {
    if (!node["visible"].get<bool>() || node["opacity"].get<int>() == 0) return;
    mirrored = mirrored != (node["scale"].get<float>() < 0);
    if (node["type"] == "ArmatureModel" && node["texture"] == "T-Rex") {
        Carrier hero{worldBox(node), mirrored, {}};
        for (const auto& child : node["children"])
            if (child["type"] == "ArmatureModel" && child["visible"].get<bool>())
                hero.riders.push_back({child["texture"].get<std::string>(), worldBox(child)});
        out = hero;
        return;
    }
    for (const auto& child : node["children"]) findHero(child, mirrored, out);
}

bool overlap(const Box& a, const Box& b) {
    return a.x + a.w > b.x + kGrace && b.x + b.w > a.x + kGrace && a.y + a.h > b.y + kGrace &&
           b.y + b.h > a.y + kGrace;
}

// The hero and those who walk with him read as three: the sidekick beside him, not in front
// of his legs, and no one walking ahead of him or trailing behind (each walks at least half
// inside his length).
TEST_F(EveryScreenTest, TheGroupWalksSideBySide) {
    int groups = 0;
    for (const std::string& name : engine::SceneRegistry::instance().names()) {
        SCOPED_TRACE(name);
        for (const Screen& screen : {k169, kScreens[0]}) {
            SCOPED_TRACE(screen.name);
            std::vector<json> dumps = dumpsOf(name, screen, kCastMoments);
            for (size_t moment = 0; moment < dumps.size(); ++moment) {
                SCOPED_TRACE(dumps[moment]["scene"].get<std::string>() + " at " +
                             std::to_string(kCastMoments[moment]) + " s");
                std::optional<Carrier> hero;
                findHero(dumps[moment]["tree"], false, hero);
                if (!hero || hero->riders.empty()) continue;
                ++groups;
                const Box& body = hero->box;
                const float snout = hero->facesRight ? body.x + body.w : body.x;
                const float toTail = hero->facesRight ? -body.w : body.w;
                const float a = snout + kLegsFromSnout * toTail, b = snout + kLegsToSnout * toTail;
                const Box legs{"legs", std::min(a, b), body.y, std::abs(b - a),
                               kLegsHeight * body.h};
                for (const Rider& rider : hero->riders) {
                    const Box& r = rider.box;
                    if (rider.figure == "helonga")
                        EXPECT_FALSE(overlap(r, legs))
                            << "the sidekick [" << r.x << ", " << r.x + r.w
                            << "] stands in front of the hero's legs [" << legs.x << ", "
                            << legs.x + legs.w << "]";
                    const float inside =
                        std::min(r.x + r.w, body.x + body.w) - std::max(r.x, body.x);
                    EXPECT_GE(inside, r.w / 2) << rider.figure << " [" << r.x << ", " << r.x + r.w
                                               << "] walks outside the hero's length [" << body.x
                                               << ", " << body.x + body.w << "]";
                }
            }
        }
    }
    EXPECT_GT(groups, 0);
}

}  // namespace
