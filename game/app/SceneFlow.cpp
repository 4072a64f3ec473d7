/*
 * Builds the target scene of each menu hand-over and passes it to SceneChange::to together with
 * the turn to show. Checkpoints are looked up in a table, and one without a row is refused with a
 * log line. The same factories, listed by name in scenes(), are what registerScenes() gives to the
 * engine's registry.
 */
#include "game/app/SceneFlow.h"

#include <map>

#include "engine/automation/SceneRegistry.h"
#include "engine/base/Log.h"
#include "game/kit/SceneChange.h"
#include "game/scenes/menus/HomeLayer.h"
#include "game/scenes/menus/IntroduceLayer.h"
#include "game/scenes/menus/LoseLayer.h"
#include "game/scenes/menus/NoticeLayer.h"
#include "game/scenes/menus/WinLayer.h"

namespace {

using Turn = SceneChange::Turn;

// Where chapter 1 resumes: checkpoint -> story scene (0 TaskGongzhu, 1 GZMogu, 2 CallLayer,
// 3 GZShapeover, 4 GZRiverOver, 5 GZKeyOver, 6 GZFishOver). A row comes with its scene.
const std::map<int, SceneFlow::Entry>& checkpointTable() {
    static const std::map<int, SceneFlow::Entry> table = {};
    return table;
}

// Fits the two-argument WinLayer::createScene to the one-argument Factory type; the argument
// passed in is ignored.
engine::Scene* firstWinPanel(int) { return WinLayer::createScene(0, 0); }

}  // namespace

const SceneFlow::Entry* SceneFlow::checkpointScene(int checkpoint) {
    auto it = checkpointTable().find(checkpoint);
    // The pointer leads into a static table that is not changed after it is built, so callers may
    // keep it and must not delete it.
    return it == checkpointTable().end() ? nullptr : &it->second;
}

bool SceneFlow::openCheckpoint(int checkpoint) {
    const Entry* entry = checkpointScene(checkpoint);
    if (!entry) {
        engine::log("SceneFlow: no scene for checkpoint %i yet", checkpoint);
        return false;
    }
    SceneChange::to(entry->create(0), Turn::PageForward);
    return true;
}

void SceneFlow::toIntroPage(int page) {
    // Page 3 is still an intro page; page 4 is the first to lead to the home scene.
    engine::Scene* next = page > kLastIntroPage ? HomeLayer::createScene(0) : IntroduceLayer::createScene(page);
    SceneChange::to(next, Turn::TilesOff);
}

void SceneFlow::toHomeScene(bool backwards) {
    SceneChange::to(HomeLayer::createScene(0), backwards ? Turn::PageBackward : Turn::PageForward);
}

void SceneFlow::toChapterBoardForward() { SceneChange::to(NoticeLayer::createScene(0), Turn::PageForward); }

// Builds the same board as toChapterBoardForward(); only the direction of the page turn differs.
void SceneFlow::toChapterBoard() { SceneChange::to(NoticeLayer::createScene(0), Turn::PageBackward); }

const std::vector<SceneFlow::Entry>& SceneFlow::scenes() {
    // The list is built on the first call and kept, so the reference returned stays valid.
    static const std::vector<Entry> all = [] {
        std::vector<Entry> list = {
            {"IntroduceLayer", &IntroduceLayer::createScene},
            {"HomeLayer", &HomeLayer::createScene},
            {"NoticeLayer", &NoticeLayer::createScene},
            {"WinLayer", &firstWinPanel},
            {"LoseLayer", &LoseLayer::createScene},
        };
        for (const auto& [checkpoint, entry] : checkpointTable()) list.push_back(entry);
        return list;
    }();
    return all;
}

void SceneFlow::registerScenes() {
    for (const Entry& entry : scenes()) {
        // Copying the function pointer lets the stored lambda work without referring to the list
        // entry. A scene started by name gets 0 as its argument.
        Factory create = entry.create;
        engine::SceneRegistry::instance().add(entry.name, [create] { return create(0); });
    }
}
