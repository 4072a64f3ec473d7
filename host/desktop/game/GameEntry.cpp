// The desktop build of the game: its application delegate, the desktop host activity and
// the host's pause and resume of the background sound.
#include "host/desktop/GameEntry.h"

#include <memory>

#include "engine/automation/Application.h"
#include "engine/base/Log.h"
#include "game/app/AppDelegate.h"
#include "game/core/Host.h"
#include "game/core/PlayedLanguage.h"
#include "game/core/SoundManager.h"
#include "game/promo/MAppmodel.h"
#include "host/desktop/HostConfig.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/backend/DesktopHostBackend.h"
#include "host/desktop/game/GameAutoplay.h"

namespace {

class DesktopGame : public AppDelegate {
public:
    std::unique_ptr<engine::Autoplay> createAutoplay() override {
        return std::make_unique<GameAutoplay>();
    }
};

}  // namespace

std::unique_ptr<engine::AppDelegate> createAppDelegate(const HostContext& host) {
    Host::setBackend(std::make_unique<DesktopHostBackend>(host.config, host.options.headless));
    if (!host.options.promoBase.empty()) PromoData::setServerBase(host.options.promoBase);
    setRunLanguage(host.options.language);
    // What the Android activity does through ControlSound when it pauses and resumes.
    engine::Application::instance().addActivityHook([](bool foreground) {
        engine::log("GameData::ControlSound  %i", foreground ? 1 : 0);
        if (foreground)
            SoundManager::sharedSoundManager()->resumeBackgroundMusic();
        else
            SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    });
    return std::make_unique<DesktopGame>();
}
