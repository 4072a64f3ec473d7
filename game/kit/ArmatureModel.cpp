#include "game/kit/ArmatureModel.h"

#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/SpriteFrame.h"
#include "game/core/ArmatureTable.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"

namespace {

constexpr const char* kStartTalk = "ArmatureModel::startTalk";
constexpr const char* kStopTalk = "ArmatureModel::stopTalk";
constexpr const char* kGoIdle = "ArmatureModel::goIdel";
constexpr const char* kCycle = "ArmatureModel::slPlay";
constexpr const char* kFly = "ArmatureModel::sFly";
constexpr float kTick = 0.1f;
// The cycle clock adds 0.1 per tick; without a margin 0.3 might be reached a tick late.
constexpr float kClockMargin = 1e-4f;

ArmatureModel* built(ArmatureModel* figure, const std::string& name) {
    if (!figure->init(name)) {
        delete figure;
        return nullptr;
    }
    figure->autorelease();
    return figure;
}

}  // namespace

ArmatureModel* ArmatureModel::create(int index) {
    GameData::initArmat(index);
    auto* figure = new ArmatureModel();
    figure->index_ = index;
    return built(figure, ArmatureTable::nameOf(index));
}

ArmatureModel* ArmatureModel::create(const char* name) {
    GameData::initArmat(name);
    return built(new ArmatureModel(), name);
}

ArmatureModel* ArmatureModel::createOrEmpty(Figure figure) {
    int index = ArmatureTable::indexOf(figure);
    if (ArmatureModel* built = create(index)) return built;
    auto* empty = new ArmatureModel();
    empty->index_ = index;
    empty->initEmpty(ArmatureTable::nameOf(index));
    empty->autorelease();
    return empty;
}

ArmatureModel::~ArmatureModel() = default;

void ArmatureModel::stopAndPlay(const std::string& name) {
    getAnimation()->stop();
    getAnimation()->play(name);
}

void ArmatureModel::talk(const std::string& sound, float delay, float duration) {
    lineSound_ = sound;
    lineDuration_ = duration;
    scheduleOnce([this](float dt) { startTalk(dt); }, delay, kStartTalk);
}

void ArmatureModel::startTalk(float) {
    SoundManager::sharedSoundManager()->playBackgroundMusic(lineSound_, false);
    stopAndPlay("talk1");
    scheduleOnce([this](float dt) { stopTalk(dt); }, lineDuration_, kStopTalk);
}

void ArmatureModel::stopTalk(float) { getAnimation()->stop(); }

void ArmatureModel::playAndGoIdle(const std::string& name, float time) {
    stopAndPlay(name);
    scheduleOnce([this](float dt) { goIdel(dt); }, time, kGoIdle);
}

void ArmatureModel::goIdel(float) { stopAndPlay(idleAnimation_); }

void ArmatureModel::schedualPlay(const std::string& name, float start, float end) {
    getAnimation()->stop();
    cycleAnimation_ = name;
    cycleStart_ = start;
    cycleEnd_ = end;
    cycleClock_ = 0;
    cyclePlaying_ = false;
    schedule([this](float dt) { slPlay(dt); }, kTick, kCycle);
}

void ArmatureModel::slPlay(float) {
    // Counted in ticks, not in the time that really passed.
    cycleClock_ += kTick;
    if (!cyclePlaying_ && cycleClock_ + kClockMargin >= cycleStart_) {
        getAnimation()->play(cycleAnimation_);
        cyclePlaying_ = true;
    } else if (cyclePlaying_ && cycleClock_ + kClockMargin >= cycleEnd_) {
        cyclePlaying_ = false;
        getAnimation()->stop();
        cycleClock_ = 0;
    }
}

void ArmatureModel::clickClear() {
    cycleClock_ = cycleStart_;
    cyclePlaying_ = false;
}

void ArmatureModel::stopAll() {
    unschedule(kGoIdle);
    unschedule(kCycle);
    getAnimation()->stop();
}

void ArmatureModel::goFly(engine::Vec2 target, float a, float b, int mode) {
    flyMode_ = mode;
    if (mode == 3) {
        setScaleX(-getScaleX());
        flyMode_ = 1;
    }
    flyA_ = a;
    flyB_ = b;
    flyTarget_ = target;
    schedule([this](float dt) { sFly(dt); }, kTick, kFly);
}

// The flight is never drawn: the tick only keeps the figure's timer as the game had it.
void ArmatureModel::sFly(float) {}

void ArmatureModel::onExitTransitionDidStart() {
    engine::Armature::onExitTransitionDidStart();
    // The scene is on its way out: a line still waiting must not start over the transition
    // (and cut off the next scene's first sound). A line already running still stops on time.
    unschedule(kStartTalk);
}
