// The remote list's slot handling: a list read as the panel reads it, bound to a panel of
// each tab in a running scene. Every slot then hands either its built-in app or the app of
// the last item for that slot and tab; nothing else. Icon addresses are taken out first, so
// an input never makes the game fetch anything.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/promo/MAppmodel.h"
#include "game/promo/PromoList.h"
#include "game/promo/UIDating.h"

namespace {

// What the slot must hand after binding `apps`.
std::string expectedApp(const std::vector<MAppmodel>& apps, int mode, int slot) {
    std::string app = UIDating::defaultApp(mode, slot);
    for (const MAppmodel& item : apps) {
        int tab = item.posid > 19 ? 1 : 0;
        if (tab == mode && item.posid % 20 == slot) app = item.packagename;
    }
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    // The panels ask for the list when none is kept; a closed local port answers at once.
    PromoData::setServerBase("http://127.0.0.1:9");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PromoListRead read = readPromoList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.usable) return 0;
    for (MAppmodel& app : read.apps) app.iconurl.clear();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->applyPendingScene();
    PromoData::appList() = read.apps;
    for (int mode : {0, 1}) {
        UIDating* panel = UIDating::create(mode);
        if (!panel) __builtin_trap();
        director->getRunningScene()->addChild(panel);  // bound from the kept list at once
        for (int slot = 0; slot < UIDating::kSlots; ++slot)
            if (panel->appOf(slot) != expectedApp(read.apps, mode, slot)) __builtin_trap();
    }
    PromoData::appList().clear();
    director->reset();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
