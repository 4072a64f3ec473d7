// The scene flow of the game. A new scene adds its factory to kScenes and its rows below,
// in its own block: scenes never name their targets in code.
#include "game/app/SceneFlowTable.h"

#include <algorithm>
#include <string_view>

#include "engine/automation/SceneRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ScenePictures.h"
#include "game/core/GameData.h"
#include "game/kit/SceneChange.h"
#include "game/kit/SceneScript.h"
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

// A scene's row under its own name, with its triggers and title.
template <class S>
constexpr Navigator::SceneRow scene(Navigator::Factory create = &S::createScene) {
    return {S::kName, create, S::kTriggers, S::kTitle};
}
template <class S>
constexpr Navigator::SceneRow panel(Navigator::Factory create) {
    return {S::kName, create, {}, S::kTitle};
}

// One scene a line, so rows merge easily.
// clang-format off
const Navigator::SceneRow kScenes[] = {
    // Menus.
    scene<IntroduceLayer>(),
    scene<HomeLayer>(),
    scene<NoticeLayer>(),
    panel<WinLayer>(&firstWinPanel),
    panel<LoseLayer>(&LoseLayer::createScene),
    // Story, first half.
    scene<TaskGongzhu>(),
    scene<GZWalkLayer>(),
    scene<GZMogu>(),
    scene<GZTalkBoy>(),
    scene<CallLayer>(),
    scene<GZShapeLayer>(),
    scene<GZShapeover>(),

    // Story, second half.
    scene<GZRiverLayer>(),
    scene<GZRiverOver>(),
    scene<GZKeyLayer>(),
    scene<GZKeyOver>(),
    scene<GZFishStart>(),
    scene<GZTuoFishLayer>(&GZTuoFishLayer::scene),
    scene<GZFishOver>(),
    scene<GZFindgz>(),
    scene<GZTaskOver>(),
};

// {from, trigger, to, turn}; the target is built with the argument the scene passes.
const Row kForward[] = {
    // Menus.
    {IntroduceLayer::kName, IntroduceLayer::kNextPage, IntroduceLayer::kName, Turn::TilesOff},
    {IntroduceLayer::kName, IntroduceLayer::kLastPage, HomeLayer::kName, Turn::TilesOff},
    {IntroduceLayer::kName, IntroduceLayer::kSkip, HomeLayer::kName, Turn::PageForward},
    {HomeLayer::kName, HomeLayer::kStart, NoticeLayer::kName, Turn::PageForward},
    // Story, first half.
    {TaskGongzhu::kName, TaskGongzhu::kGoTaskIII, GZWalkLayer::kName, Turn::TileFade},
    {GZWalkLayer::kName, GZWalkLayer::kGoWin, GZMogu::kName, Turn::TileFade},
    {GZMogu::kName, GZMogu::kGoTalkLayer, GZTalkBoy::kName, Turn::TileFade},
    {GZTalkBoy::kName, GZTalkBoy::kPhone, CallLayer::kName, Turn::TileFade},
    {CallLayer::kName, CallLayer::kGo, GZShapeLayer::kName, Turn::TileFade},
    {GZShapeLayer::kName, GZShapeLayer::kGoShapeOver, GZShapeover::kName, Turn::TileFade},
    {GZShapeover::kName, GZShapeover::kWalkOver, GZRiverLayer::kName, Turn::TileFade},

    // Story, second half.
    {GZRiverLayer::kName, GZRiverLayer::kGoNextShore, GZRiverOver::kName, Turn::TileFade},
    {GZRiverOver::kName, GZRiverOver::kWalkOver, GZKeyLayer::kName, Turn::TileFade},
    {GZKeyLayer::kName, GZKeyLayer::kKeyOver, GZKeyOver::kName, Turn::TileFade},
    {GZKeyOver::kName, GZKeyOver::kGoRabit, GZFishStart::kName, Turn::TileFade},
    {GZFishStart::kName, GZFishStart::kGoTTL, GZTuoFishLayer::kName, Turn::TileFade},
    {GZTuoFishLayer::kName, GZTuoFishLayer::kJumpOver, GZFishOver::kName, Turn::TileFade},
    {GZFishOver::kName, GZFishOver::kGoRabitHome, GZFindgz::kName, Turn::TileFade},
    {GZFindgz::kName, GZFindgz::kLeave, GZTaskOver::kName, Turn::PageForward},
};
// clang-format on

// Where chapter 1 of the board resumes the story; a checkpoint gets its scene with it.
const Navigator::CheckpointRow kCheckpoints[] = {
    // Story, first half.
    {0, TaskGongzhu::kName},
    {1, GZMogu::kName},
    {2, CallLayer::kName},
    {3, GZShapeover::kName},

    // Story, second half.
    {4, GZRiverOver::kName},
    {5, GZKeyOver::kName},
    {6, GZFishOver::kName},
};

// Ways home other than the standard one.
const Navigator::HomeRow kHomes[] = {
    // Menus.
    {NoticeLayer::kName, HomeLayer::kName, Turn::PageBackward},
    // Story, first half.
    {TaskGongzhu::kName, NoticeLayer::kName, Turn::TilesOff},

    // Story, second half.

};

// The scenes the target leads to decode their pictures while it plays, so that none waits
// for its pictures at its first frame.
void changeAndPreload(engine::Scene* target, Turn turn, int arg) {
    const std::string name = target ? engine::sceneName(target) : "";
    SceneChange::to(target, turn);
    if (target) SceneFlowTable::preloadFor(name.c_str(), arg);
}

void addOnce(std::vector<std::string>& pictures, std::vector<std::string> more) {
    for (std::string& picture : more)
        if (std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
            pictures.push_back(std::move(picture));
}

static_assert(std::string_view(SceneFlowTable::kBoard) == NoticeLayer::kName);

const Navigator::Flow kFlow{
    .scenes = kScenes,
    .forward = kForward,
    .checkpoints = kCheckpoints,
    .homes = kHomes,
    .standardHome = {"", NoticeLayer::kName, Turn::PageBackward},
    .change = &changeAndPreload,
};

}  // namespace

const Navigator::Flow& SceneFlowTable::flow() { return kFlow; }

void SceneFlowTable::install() {
    Navigator::install(kFlow);
    for (const Navigator::SceneRow& row : kScenes) {
        Navigator::Factory create = row.create;
        engine::SceneRegistry::instance().add(
            row.name, [create] { return create(0); }, row.title);
    }
}

std::vector<std::string> SceneFlowTable::picturesAfter(const char* scene, int arg, int checkpoint) {
    std::vector<std::string> pictures;
    for (const Navigator::ForwardRow& row : kForward) {
        if (std::string_view(row.from) != scene) continue;
        const bool nextPage = std::string_view(row.to) == scene;
        addOnce(pictures, ScenePictures::of(row.to, nextPage ? arg + 1 : 0));
    }
    if (std::string_view(scene) == kBoard)
        addOnce(pictures, ScenePictures::of(Navigator::checkpointTarget(kFlow, checkpoint)));
    return pictures;
}

void SceneFlowTable::preloadFor(const char* scene, int arg, bool andItsOwn) {
    engine::Director* director = engine::Director::getInstance();
    const engine::View* view = director->getView();
    if (!view || view->isHeadless()) return;
    std::vector<std::string> pictures;
    if (andItsOwn) pictures = ScenePictures::of(scene, arg);
    addOnce(pictures, picturesAfter(scene, arg, GameData::sharedGameData()->getGzTaskIdx()));
    director->getTextureCache()->preload(pictures);
}

bool SceneFlowTable::goHomeFromRunningScene() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildren().empty()) return false;
    SceneScript::stop(running->getChildren().front());
    return Navigator::goHome(engine::sceneName(running).c_str());
}
