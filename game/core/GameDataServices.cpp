// GameData: the host and navigation services and the file paths.
#include "game/core/GameData.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/core/Host.h"
#include "game/core/Navigator.h"

void GameData::showAd(int code) {
    engine::log("CommonUtils::showAd ");
    engine::log("CommonUtils::showAd2 ");
    Host::info(code);
}

void GameData::GoHome(const char* from) {
    showAd(1);
    Navigator::goHome(from);
}

void GameData::ExitGame() {
    // True means only that the host has a handler; the game then keeps running and leaves the
    // decision to the host.
    if (Host::backButtonClicked()) {
        engine::log("jni:此函数存在");
        return;
    }
    engine::log("jni:此函数不存在");
    engine::log("jni-java函数执行完毕");
    engine::Director::getInstance()->end();
}

std::string GameData::getSavePath() { return engine::FileUtils::instance().writablePath(); }

// Plain joining: without the trailing separator of the save path, the name would run into the last
// directory name.
std::string GameData::getFullPath(const std::string& name) { return getSavePath() + name; }

void GameData::unZipFileAndroid(const std::string& path) {
    engine::log("GameData::unZip:%s ", path.c_str());
    // The result is not handed on, so a missing host method shows up only in the log.
    Host::unZip(path);
}
