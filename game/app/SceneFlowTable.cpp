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
#include "game/scenes/puzzles/GZShapeLayer.h"
#include "game/scenes/story/CallLayer.h"
#include "game/scenes/story/GZMogu.h"
#include "game/scenes/story/GZShapeover.h"
#include "game/scenes/story/GZTalkBoy.h"
#include "game/scenes/story/GZWalkLayer.h"
#include "game/scenes/story/TaskGongzhu.h"
// Story, second half.
#include "game/scenes/puzzles/GZKeyLayer.h"
#include "game/scenes/puzzles/GZRiverLayer.h"
#include "game/scenes/puzzles/GZTuoFishLayer.h"
#include "game/scenes/story/GZFindgz.h"
#include "game/scenes/story/GZFishOver.h"
#include "game/scenes/story/GZFishStart.h"
#include "game/scenes/story/GZKeyOver.h"
#include "game/scenes/story/GZRiverOver.h"
#include "game/scenes/story/GZTaskOver.h"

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
    {"TaskGongzhu", &TaskGongzhu::createScene},
    {"GZWalkLayer", &GZWalkLayer::createScene},
    {"GZMogu", &GZMogu::createScene},
    {"GZTalkBoy", &GZTalkBoy::createScene},
    {"CallLayer", &CallLayer::createScene},
    {"GZShapeLayer", &GZShapeLayer::createScene},
    {"GZShapeover", &GZShapeover::createScene},

    // Story, second half.
    {"GZRiverLayer", &GZRiverLayer::createScene},
    {"GZRiverOver", &GZRiverOver::createScene},
    {"GZKeyLayer", &GZKeyLayer::createScene},
    {"GZKeyOver", &GZKeyOver::createScene},
    {"GZFishStart", &GZFishStart::createScene},
    {"GZTuoFishLayer", &GZTuoFishLayer::scene},
    {"GZFishOver", &GZFishOver::createScene},
    {"GZFindgz", &GZFindgz::createScene},
    {"GZTaskOver", &GZTaskOver::createScene},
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
    {"TaskGongzhu", "goTaskIII", "GZWalkLayer", Turn::TileFade},
    {"GZWalkLayer", "goWin", "GZMogu", Turn::TileFade},
    {"GZMogu", "goTalkLayer", "GZTalkBoy", Turn::TileFade},
    {"GZTalkBoy", "phone", "CallLayer", Turn::TileFade},
    {"CallLayer", "go", "GZShapeLayer", Turn::TileFade},
    {"GZShapeLayer", "goShapeOver", "GZShapeover", Turn::TileFade},
    {"GZShapeover", "walkOver", "GZRiverLayer", Turn::TileFade},

    // Story, second half.
    {"GZRiverLayer", "goNextShore", "GZRiverOver", Turn::TileFade},
    {"GZRiverOver", "walkOver", "GZKeyLayer", Turn::TileFade},
    {"GZKeyLayer", "KeyOver", "GZKeyOver", Turn::TileFade},
    {"GZKeyOver", "goRabit", "GZFishStart", Turn::TileFade},
    {"GZFishStart", "goTTL", "GZTuoFishLayer", Turn::TileFade},
    {"GZTuoFishLayer", "jumpOver", "GZFishOver", Turn::TileFade},
    {"GZFishOver", "goRabitHome", "GZFindgz", Turn::TileFade},
    {"GZFindgz", "Leave", "GZTaskOver", Turn::PageForward},
};

// Where chapter 1 of the board resumes the story; a checkpoint gets its scene with it.
const Navigator::CheckpointRow kCheckpoints[] = {
    // Story, first half.
    {0, "TaskGongzhu"},
    {1, "GZMogu"},
    {2, "CallLayer"},
    {3, "GZShapeover"},

    // Story, second half.
    {4, "GZRiverOver"},
    {5, "GZKeyOver"},
    {6, "GZFishOver"},
};

// Ways home other than the standard one.
const Navigator::HomeRow kHomes[] = {
    // Menus.
    {"NoticeLayer", "HomeLayer", Turn::PageBackward},
    // Story, first half.
    {"TaskGongzhu", "NoticeLayer", Turn::TilesOff},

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
