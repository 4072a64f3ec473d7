/*
 * Steps through a fixed run of shapes, with shapeIndex_ as the state the steps share. showShape
 * loads the pictures, plays the spoken line and schedules updateStar, which lights the star,
 * raises the index and reveals the next button; a tap on that button reaches onButton, which calls
 * showShape again. When the index reaches kShapes, updateStar starts the fireworks and the timed
 * way out through goShapeOver instead of asking for a tap.
 */
#include "game/scenes/puzzles/GZShapeLayer.h"

#include <cstdio>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/LayoutTags.h"
#include "game/promo/UIDtBtn.h"

namespace {

// The wide corner's home button, placed without the visible origin; no music button.
const FrameDeviations kFrame{
    .corners = FrameDeviations::Corners::Wide,
    .music = FrameDeviations::MusicButton::None,
    .homeButton =
        FrameButton{"comm/menu_down1.ruvex", "comm/menu_down2.ruvex", 0.7f,
                    FramePlace::topLeft(40, 40).withoutOriginX(), FrameDeviations::kHomeTag},
};

constexpr float kVolume = 0.9f;
constexpr float kPulse = 1.1f;
constexpr float kFoxScale = 0.8f;
constexpr float kStarSpacing = 60;
constexpr const char* kStarUnlit = "picLMF/shape/yx_poin1.png";
constexpr const char* kStarLit = "picLMF/shape/yx_poin2.png";

}  // namespace

GZShapeLayer::GZShapeLayer() : SceneLayer(kFrame) {}

void GZShapeLayer::addOverlays(engine::Scene* scene) { UIDtBtn::PopDating(scene); }

bool GZShapeLayer::init(int) {
    if (!initFrame()) return false;
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    SoundManager::sharedSoundManager()->setBackgroundMusicVolume(kVolume);

    engine::Widget* root = frame().loadLayout(kLayout);
    board_ = frame().find<engine::ImageView>(root, layouttag::kBackdrop);
    nextButton_ = frame().find<engine::Button>(board_, kNextTag);
    nextButton_->setVisible(false);
    // The next button shares its handler with the corner buttons; onButton acts only on kNextTag.
    nextButton_->addTouchEventListener(clickHandler());
    GameData::DoScale(nextButton_, kPulse);
    shape_ = frame().find<engine::ImageView>(board_, kShapeTag);
    thing_ = frame().find<engine::ImageView>(board_, kThingTag);
    addFox();
    addStars();

    frame().addCornerButtons(clickHandler());
    visibleSize_ = frame().visibleSize();
    shapeIndex_ = 0;
    // Comes last: it uses the pictures and the fox at once, and the timer it starts needs the
    // stars, the button and visibleSize_.
    showShape();
    return true;
}

void GZShapeLayer::addFox() {
    // The layout's picture only marks the place: it is hidden and the animated fox takes over its
    // position.
    auto* place = frame().find<engine::ImageView>(board_, kFoxTag);
    place->setVisible(false);
    fox_ = ArmatureModel::createOrEmpty(Figure::Fox);
    fox_->setScale(kFoxScale);
    board_->addChild(fox_, 1);
    fox_->setPosition(place->getPosition());
}

void GZShapeLayer::addStars() {
    auto* row = frame().find<engine::ImageView>(board_, kStarRowTag);
    row->setVisible(false);
    engine::Vec2 first = row->getPosition();
    // The hidden row gives the first star's place and the rest follow 60 apart, so the fifth
    // stands 240 to the right of the first.
    for (int i = 0; i < kShapes; ++i) {
        stars_[i] = engine::Sprite::create(kStarUnlit);
        board_->addChild(stars_[i], 1);
        stars_[i]->setPosition(first.x + kStarSpacing * static_cast<float>(i), first.y);
    }
}

void GZShapeLayer::showShape() {
    // A tap on the next button after the fifth star arrives here with index 5; nothing more is
    // loaded or scheduled.
    if (shapeIndex_ >= kShapes) return;
    // File numbers start at 1: index 0 loads shape_shape1.png and s1.png and plays s1.mp3.
    const int n = shapeIndex_ + 1;
    char file[48];
    std::snprintf(file, sizeof file, "picLMF/shape/shape_shape%i.png", n);
    shape_->loadTexture(file);
    std::snprintf(file, sizeof file, "picLMF/shape/s%i.png", n);
    thing_->loadTexture(file);
    fox_->stopAndPlay("go");
    std::snprintf(file, sizeof file, "snd/shape/s%i.mp3", n);
    SoundManager::sharedSoundManager()->playEffectSound(file);
    scheduleOnce([this](float dt) { updateStar(dt); }, kStarAfter, "updateStar");
}

void GZShapeLayer::updateStar(float) {
    engine::Sprite* star = stars_[shapeIndex_];
    // The same sprite takes the lit picture, so the pointer in stars_ stays good; the size is read
    // afterwards to get the lit picture's middle.
    star->initWithFile(kStarLit);
    // The sparkle bursts from the middle of the star (its node's origin is a corner).
    const engine::Size lit = star->getContentSize();
    GameData::sharedGameData()->okParticle(star, {lit.width / 2, lit.height / 2},
                                           "comm/stars.ruvex");
    // Raised only after the star is lit, since stars_ needs the old value. The index now equals
    // the file number of the shape still on show: after the first shape it is 1, and askForNext
    // repeats s1.mp3.
    ++shapeIndex_;
    nextButton_->setVisible(true);
    nextAllowed_ = true;
    if (shapeIndex_ < kShapes) askForNext();
    if (shapeIndex_ >= kShapes) {
        GameData::sharedGameData()->showLihua(this, visibleSize_);
        scheduleOnce([this](float dt) { goShapeOver(dt); }, kOutroAfter, "goShapeOver");
    }
}

// The next button waits: after a quiet spell the hand taps it and the last shape's line
// comes again.
void GZShapeLayer::askForNext() {
    char line[32];
    std::snprintf(line, sizeof line, "snd/shape/s%i.mp3", shapeIndex_);
    IdleHelp::Hint hint = [this] {
        return IdleHelp::tapHint(nextButton_->getParent(), nextButton_->getPosition(),
                                 nextButton_->getLocalZOrder() + 1);
    };
    // One helper serves the whole lesson: attached after the first star, then given a new step and
    // line after each later one that asks for a tap.
    if (help_) {
        help_->setStep(hint, line);
    } else {
        help_ = IdleHelp::attach(this, hint, line);
    }
}

void GZShapeLayer::onButton(int tag) {
    // nextAllowed_ stays set from the first star on, so during later shapes it is the hidden
    // button that holds back a tap until the star lights.
    if (tag != kNextTag || !nextAllowed_) return;
    if (help_) help_->finish();
    nextButton_->setVisible(false);
    showShape();
}

void GZShapeLayer::goShapeOver(float) { follow<kGoShapeOver>(); }
