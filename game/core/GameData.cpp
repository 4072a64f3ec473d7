#include "game/core/GameData.h"

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "game/util/DBUtil.h"

namespace {

GameData* sharedInstance = nullptr;

// How often a save that failed (a full disk) is tried again while nothing else changes.
constexpr float kSaveRetrySeconds = 30;

}  // namespace

GameData::GameData() = default;

GameData::~GameData() {
    if (saveRetryHook_ >= 0) engine::Director::getInstance()->removeFrameHook(saveRetryHook_);
}

GameData* GameData::sharedGameData() {
    if (!sharedInstance) {
        // Stored before init so that anything init reaches sees the one object.
        sharedInstance = new GameData();
        sharedInstance->init();
    }
    return sharedInstance;
}

void GameData::purge() {
    // The pointer is cleared before the release, so it never refers to an object that may already
    // be gone, and a second purge does nothing. Members changed since the last Doflush are not
    // written here.
    if (sharedInstance) std::exchange(sharedInstance, nullptr)->release();
}

bool GameData::init() {
    DBUtil::setSaveDirectory(getSavePath());
    retrySavesNowAndThen();
    engine::Settings& store = engine::Settings::instance();
    bool firstTime = store.getBoolForKey("isFirstTime", true);
    engine::log("GameData.init.isFirstTime=%d ", firstTime);
    if (firstTime) {
        isFirstTime_ = false;
        reset();
        Doflush();
        return true;
    }
    loadStored();
    return true;
}

// Every change saves at once; when that fails the changes stay in the store, and this tries
// them again so that a checkpoint reaches the disk once there is room, press or no press.
void GameData::retrySavesNowAndThen() {
    saveRetryHook_ = engine::Director::getInstance()->addFrameHook([this](float dt) {
        sinceSaveRetry_ += dt;
        if (sinceSaveRetry_ < kSaveRetrySeconds) return;
        sinceSaveRetry_ = 0;
        engine::Settings& store = engine::Settings::instance();
        if (store.hasUnsavedChanges()) store.flush();
    });
}

// The first-run flag is not read here: the member keeps its initial false, the same value that led
// init to this path.
void GameData::loadStored() {
    engine::Settings& store = engine::Settings::instance();
    isloop_ = store.getIntegerForKey("isloop");
    taskFinished_ = store.getIntegerForKey("taskFinished");
    highScore_ = store.getIntegerForKey("highScore");
    scoreList_ = store.getStringForKey("scoreList");
    lastLoadDate_ = store.getStringForKey("lastLoadDate");
    continueLoginDay_ = store.getIntegerForKey("continueLoginDay");
    currRound_ = store.getIntegerForKey("currRound");
    data_curr_lvl_ = store.getIntegerForKey("data_curr_lvl");
    data_lvl_ = store.getIntegerForKey("data_lvl");
    backGroundMusic_ = store.getBoolForKey("backGroundMusic");
    sound_ = store.getBoolForKey("sound");
    currZiMu_ = store.getIntegerForKey("currZiMu");
    gz_task_idx_ = store.getIntegerForKey("gz_task_idx");
    data_score_allinone_ = store.getIntegerForKey("data_score_allinone");
    data_score_bpmf_ = store.getIntegerForKey("data_score_bpmf");
    data_score_aoe_ = store.getIntegerForKey("data_score_aoe");
    data_score_ = store.getIntegerForKey("data_score");
}

// The task counter starts at 1 and both sound flags at true, whereas the in-class initialisers
// hold 0 and false, so a new object lacks these defaults until init has run. The registration
// flags of the figures are not touched.
void GameData::reset() {
    gz_task_idx_ = 0;
    data_lvl_ = 0;
    data_curr_lvl_ = 0;
    isloop_ = 0;
    taskFinished_ = 1;
    highScore_ = 0;
    scoreList_.clear();
    lastLoadDate_.clear();
    continueLoginDay_ = 0;
    currZiMu_ = 0;
    currRound_ = 0;
    data_score_ = 0;
    data_score_aoe_ = 0;
    data_score_bpmf_ = 0;
    data_score_allinone_ = 0;
    backGroundMusic_ = true;
    sound_ = true;
}

// Also saves whatever other code changed through the plain setters before this call, so one
// checkpoint save carries those changes along.
void GameData::Doflush() {
    engine::Settings& store = engine::Settings::instance();
    store.setIntegerForKey("currRound", currRound_);
    store.setBoolForKey("isFirstTime", isFirstTime_);
    store.setIntegerForKey("isloop", isloop_);
    store.setIntegerForKey("taskFinished", taskFinished_);
    store.setIntegerForKey("highScore", highScore_);
    store.setStringForKey("lastLoadDate", lastLoadDate_);
    store.setIntegerForKey("continueLoginDay", continueLoginDay_);
    store.setBoolForKey("backGroundMusic", backGroundMusic_);
    store.setBoolForKey("sound", sound_);
    store.setIntegerForKey("data_lvl", data_lvl_);
    store.setIntegerForKey("data_curr_lvl", data_curr_lvl_);
    store.setIntegerForKey("gz_task_idx", gz_task_idx_);
    store.setIntegerForKey("currZiMu", currZiMu_);
    store.setIntegerForKey("data_score_allinone", data_score_allinone_);
    store.setIntegerForKey("data_score_bpmf", data_score_bpmf_);
    store.setIntegerForKey("data_score_aoe", data_score_aoe_);
    store.setIntegerForKey("data_score", data_score_);
    // The store's setters change memory only; without the flush a killed process would
    // lose the checkpoint and the music flag.
    store.flush();
}

void GameData::setGzTaskIdx(int idx) {
    gz_task_idx_ = idx;
    Doflush();
}
