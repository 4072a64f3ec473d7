#include "host/web/WebGame.h"

#include <emscripten.h>

#include "engine/automation/Application.h"
#include "engine/base/Log.h"
#include "game/app/AppDelegate.h"
#include "game/core/Host.h"
#include "game/core/PlayedLanguage.h"
#include "game/core/SoundManager.h"
#include "game/promo/MAppmodel.h"
#include "host/desktop/game/GameAutoplay.h"
#include "host/web/WebHostBackend.h"

namespace {

class WebGame : public AppDelegate {
public:
    // Supplies the player that lumafield_autoplay in main.cpp hands to the runner.
    std::unique_ptr<engine::Autoplay> createAutoplay() override {
        return std::make_unique<GameAutoplay>();
    }
};

}  // namespace

std::unique_ptr<engine::AppDelegate> createWebGame(const HostConfig& config,
                                                   const std::string& promoBase) {
    Host::setBackend(std::make_unique<WebHostBackend>(config));
    if (!promoBase.empty()) PromoData::setServerBase(promoBase);
    // The page holds English; another language's voices come as their own package when the
    // game first wishes for it (lumafield-pre.js), and play from the line after they came.
    setLanguageFetcher([](const std::string& code) {
        EM_ASM(
            {
                if (Module.lumafieldLoadLanguage) Module.lumafieldLoadLanguage(UTF8ToString($0));
            },
            code.c_str());
    });
    // What the Android activity does through ControlSound when it pauses and resumes.
    engine::Application::instance().addActivityHook([](bool foreground) {
        engine::log("GameData::ControlSound  %i", foreground ? 1 : 0);
        if (foreground)
            SoundManager::sharedSoundManager()->resumeBackgroundMusic();
        else
            SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    });
    return std::make_unique<WebGame>();
}
