/*
 * Runs the bridge puzzle from the walk-in to the change of scene. init registers targets and
 * planks with merge_, draws which target takes which plank and starts the hero's walk; when that
 * walk ends, WalkOver opens the gate, shows the hint hand and attaches the idle help. From then on
 * merge_ judges the drops and calls moveOver for a right one, which ends the play once all planks
 * are placed. Timed steps follow: GoRiver sends the hero off, and goNextShore follows the trigger.
 * Indices tie it together: answer(k) is the target that takes plank k.
 */
#include "game/scenes/puzzles/GZRiverLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/PuzzleMenu.h"
#include "game/kit/StoryCast.h"
#include "game/kit/StoryOpening.h"

namespace {

const FrameDeviations kFrame{
    .corners = FrameDeviations::Corners::Wide,
    .refresh = FrameDeviations::MusicRefresh::Standard,
};

const DragMerge::Config kMerge{};

constexpr float kWalkInSeconds = 2.0f;
constexpr float kHintLeg = 0.8f;
constexpr float kHintFade = 0.2f;
constexpr float kPulse = 1.1f;
constexpr float kLeaveDelay = 2.0f;
// Serves both as the length of the walk off and as the wait before the scene changes. The walk
// starts kLeaveDelay late, so the change comes 3 s into its 5 s, three fifths of the way along.
constexpr float kLeaveSeconds = 5.0f;
constexpr const char* kGoIdle = "GZRiverLayer::goIdle";
constexpr const char* kInstruction = "snd/gz/river/xiu.wav";

}  // namespace

GZRiverLayer::GZRiverLayer() : SceneLayer(kFrame), merge_(kMerge) {}

bool GZRiverLayer::init(int) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffectSound();
    if (!initFrame()) return false;
    engine::Widget* root = StoryOpening::openPuzzle(frame(), merge_, kLayout);
    visibleSize_ = frame().visibleSize();

    board_ = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    merge_.setBoard(board_);
    // The order of adding sets the index: tag 20 + t becomes target t, the number that answer()
    // gives back.
    for (int t = 0; t < kTargets; ++t)
        merge_.addTarget(frame().find<engine::ImageView>(root, kFirstTargetTag + t));
    if (engine::Widget* line = frame().find<engine::Widget>(root, layouttag::kWalkStop)) {
        line->setVisible(false);
        walkLine_ = line->getPosition();
    }

    // The marker's position has to be read before this: he starts at x = -100 on its height and
    // stops 100 to the right of it.
    hero_ = StoryCast::hero(board_, {-100, walkLine_.y});
    StoryCast::walkIn(hero_, {walkLine_.x + 100, walkLine_.y}, kWalkInSeconds,
                      [this] { WalkOver(); });
    sidekick_ = StoryCast::sidekickOn(hero_);
    boy_ = StoryCast::boyOn(hero_);
    addPieces();

    frame().addCornerButtons(
        [this](engine::Ref* s, engine::Widget::TouchEventType t) { menuCloseCallback(s, t); });
    sound->stopAllEffectSound();
    merge_.setLanded([this] { moveOver(); });
    // Has to follow the adding of targets and planks, since the draw pairs them and the pictures
    // go into the registered targets.
    initAnswer();
    return true;
}

void GZRiverLayer::addPieces() {
    // Planks are added by rising tag, so plank k has tag 10 + k and matches the picture x(k +
    // 1).png that initAnswer loads.
    for (int k = 0; k < kPieces; ++k) {
        engine::Widget* piece = frame().find<engine::Widget>(board_, kFirstPieceTag + k);
        piece->setLocalZOrder(3);
        GameData::DoScale(piece, kPulse);
        merge_.addPiece(piece);
    }
}

void GZRiverLayer::initAnswer() {
    SceneFrame::seedRandom();
    merge_.drawAnswer();
    // Looks up each target's plank backwards: if answer(2) is 5, target 5 shows x3.png. A target
    // that no plank was drawn for keeps real.png, so four planks on four different targets leave
    // three of the seven with it.
    for (int t = 0; t < kTargets; ++t) {
        std::string picture = "picLMF/river/real.png";
        for (int k = 0; k < kPieces; ++k) {
            if (merge_.answer(k) != t) continue;
            char gap[32];
            std::snprintf(gap, sizeof gap, "picLMF/river/x%i.png", k + 1);
            picture = gap;
        }
        if (auto* target = dynamic_cast<engine::ImageView*>(merge_.target(t)))
            target->loadTexture(picture);
    }
}

void GZRiverLayer::WalkOver() {
    merge_.openGate();
    showHint();
    hero_->talk(kInstruction, 0.1f, 6);
    help_ = IdleHelp::attach(
        this, [this] { return hintAgain(); }, kInstruction);
    scheduleOnce([this](float dt) { goIdle(dt); }, 6.0f, kGoIdle);
}

// The hand shows a right move: one of the first three planks into the gap that takes it.
void GZRiverLayer::showHint() {
    engine::Sprite* hand = engine::Sprite::create("picLMF/hand.ruvex");
    board_->addChild(hand, kHandZ);
    int a = static_cast<int>(std::labs(lrand48()) % 3);
    engine::Vec2 from = merge_.piece(a)->getPosition();
    engine::Vec2 to = merge_.target(merge_.answer(a))->getPosition();
    hand->setPosition(from);
    // Out and back twice, 0.8 s out and about 0.27 s back, then the fade: some 2.3 s in all. The
    // plank itself stays where it is.
    hand->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kHintLeg, to), engine::MoveTo::create(kHintLeg / 3, from),
         engine::MoveTo::create(kHintLeg, to), engine::MoveTo::create(kHintLeg / 3, from),
         engine::FadeOut::create(kHintFade)}));
}

// After a quiet spell: a plank still loose into the gap that takes it.
engine::Node* GZRiverLayer::hintAgain() {
    // The lowest-numbered loose plank is shown, starting from its home place. With all planks
    // placed there is nothing to show and the result is null.
    for (int k = 0; k < kPieces; ++k) {
        if (merge_.placed(k)) continue;
        return IdleHelp::dragHint(board_, merge_.home(k),
                                  merge_.target(merge_.answer(k))->getPosition(), kHandZ);
    }
    return nullptr;
}

void GZRiverLayer::goIdle(float) { hero_->stopAndPlay("stand"); }

// A right drop has landed (the gate is open again): sparkles on its gap, and the crossing
// once the bridge is whole.
void GZRiverLayer::moveOver() {
    engine::Node* right = merge_.target(merge_.answer(merge_.draggedIndex()));
    GameData::okParticle(right->getParent(), right->getPosition(), "comm/stars.ruvex");
    if (!merge_.allPlaced()) return;
    // help_ stays null until WalkOver. Help and gate are both shut down here so that no hint or
    // drag comes in during the 2.1 s before the crossing.
    if (help_) help_->finish();
    merge_.closeGate();
    GameData::showLihua(this, visibleSize_);
    hero_->talk("snd/gz/river/go.wav", 0.01f, 2);
    scheduleOnce([this](float dt) { GoRiver(dt); }, 2.1f, "GZRiverLayer::GoRiver");
}

// The scene changes while the T-Rex is still on the bridge: 5 s here against 7 s of walk.
// A bridge mended quickly leaves his idle pose still pending; it would have him slide off
// standing, so it is dropped.
void GZRiverLayer::GoRiver(float) {
    unschedule(kGoIdle);
    // The friends only change their clip; the hero alone is given a move.
    sidekick_->stopAndPlay("walk");
    boy_->stopAndPlay("walk");
    hero_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLeaveDelay),
        engine::MoveTo::create(kLeaveSeconds, {visibleSize_.width + 100, walkLine_.y})));
    hero_->stopAndPlay("walk");
    scheduleOnce([this](float dt) { goNextShore(dt); }, kLeaveSeconds, "GZRiverLayer::goNextShore");
}

void GZRiverLayer::goNextShore(float) { follow<kGoNextShore>(); }

void GZRiverLayer::menuCloseCallback(engine::Ref* sender, engine::Widget::TouchEventType type) {
    PuzzleMenu::menuCloseCallback(frame(), sender, type);
}
