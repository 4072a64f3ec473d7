// The scene flow of the game. A new scene adds its factory to kScenes and its rows below,
// in its own block: scenes never name their targets in code.
#include "game/app/SceneFlowTable.h"

#include "engine/automation/SceneRegistry.h"
#include "game/kit/SceneChange.h"
// Menus.
#include "game/scenes/menus/HomeLayer.h"
#include "game/scenes/menus/IntroduceLayer.h"
#include "game/scenes/menus/LoseLayer.h"
#include "game/scenes/menus/NoticeLayer.h"
#include "game/scenes/menus/WinLayer.h"
// Story, first half.

// Story, second half.

namespace {

using Row = Navigator::ForwardRow;

engine::Scene* firstWinPanel(int) { return WinLayer::createScene(0, 0); }

// One scene a line, so rows merge easily.
// clang-format off
const Navigator::SceneRow kScenes[] = {
    // Menus.
    {"IntroduceLayer", &IntroduceLayer::createScene},
    {"HomeLayer", &HomeLayer::createScene},
    {"NoticeLayer", &NoticeLayer::createScene},
    {"WinLayer", &firstWinPanel},
    {"LoseLayer", &LoseLayer::createScene},
    // Story, first half.

    // Story, second half.

};
// clang-format on

// {from, trigger, to, turn}; the target is built with the argument the scene passes.
const Row kForward[] = {
    // Menus.
    {"IntroduceLayer", "nextPage", "IntroduceLayer", Turn::TilesOff},
    {"IntroduceLayer", "lastPage", "HomeLayer", Turn::TilesOff},
    {"IntroduceLayer", "skip", "HomeLayer", Turn::PageForward},
    {"HomeLayer", "start", "NoticeLayer", Turn::PageForward},
    // Story, first half.

    // Story, second half.

};

// Where chapter 1 of the board resumes the story; a checkpoint gets its scene with it.
const Navigator::CheckpointRow kCheckpoints[] = {
    // Story, first half.
    {0, nullptr},  // TaskGongzhu
    {1, nullptr},  // GZMogu
    {2, nullptr},  // CallLayer
    {3, nullptr},  // GZShapeover

    // Story, second half.
    {4, nullptr},  // GZRiverOver
    {5, nullptr},  // GZKeyOver
    {6, nullptr},  // GZFishOver
};

// Ways home other than the standard one.
const Navigator::HomeRow kHomes[] = {
    // Menus.
    {"NoticeLayer", "HomeLayer", Turn::PageBackward},
    // Story, first half.

    // Story, second half.

};

const Navigator::Flow kFlow{
    .scenes = kScenes,
    .forward = kForward,
    .checkpoints = kCheckpoints,
    .homes = kHomes,
    .standardHome = {"", "NoticeLayer", Turn::PageBackward},
    .change = &SceneChange::to,
};

}  // namespace

const Navigator::Flow& SceneFlowTable::flow() { return kFlow; }

void SceneFlowTable::install() {
    Navigator::install(kFlow);
    for (const Navigator::SceneRow& row : kScenes) {
        Navigator::Factory create = row.create;
        engine::SceneRegistry::instance().add(row.name, [create] { return create(0); });
    }
}
