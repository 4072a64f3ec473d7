/*
 * Builds a forest out of two ground pieces that swap places as they scroll, and moves the hero
 * through it one frame at a time. buildGround comes first, because it creates the pieces and
 * stores the visible area that the boy, the counter icons and steerTo depend on. The hero, the
 * pieces' places and the icons must also exist before the first unpaused step, which uses them
 * without a null check. Each step then climbs, tests for pick-ups, swaps pieces and scrolls,
 * sharing currentPiece_, collecting_ and collected_ between those stages.
 */
#include "game/kit/WalkSet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SpriteModel.h"

namespace {

constexpr const char* kGround = "picLMF/story/gzbg.png";
constexpr const char* kDecoration = "picLMF/story/gzi%i.png";
constexpr const char* kIcon = "picLMF/item/mushroom_a1.png";
constexpr const char* kStars = "comm/stars.ruvex";
constexpr const char* kPickUpSound = "snd/get_item.mp3";

// kGroundZ orders nodes in the owner, while kMushroomZ and kDecorationZ order them inside a piece
// and kSidekickZ inside the hero.
constexpr int kGroundZ = 1;
constexpr int kMushroomZ = 2;
constexpr int kDecorationZ = 11;
constexpr int kSidekickZ = 1;

// Mushrooms and decorations stand near these x on every piece.
constexpr float kSpotX[WalkSet::kMushroomsPerPiece] = {400, 1200};
constexpr float kHeroScale = 0.2f;
constexpr float kBoyScale = 0.2f;
constexpr float kSidekickScale = 0.6f;
constexpr engine::Vec2 kSidekickPlace{400, -100};
constexpr float kDecorationScale = 0.6f;
constexpr uint8_t kDecorationOpacity = 200;
constexpr float kIconSpacing = 60;
constexpr float kIconInset = 30;
constexpr engine::Color3B kGrey{128, 128, 128};

// |r| mod n of the 48-bit generator the scene seeded.
int randomBelow(int n) { return static_cast<int>(std::labs(mrand48()) % n); }

}  // namespace

void WalkSet::buildGround(engine::Vec2 visibleOrigin, engine::Size visibleSize) {
    visibleOrigin_ = visibleOrigin;
    visibleSize_ = visibleSize;
    for (int p = 0; p < kPieces; ++p) {
        engine::Sprite* piece = engine::Sprite::create(kGround);
        owner_->addChild(piece, kGroundZ);
        piece->setAnchorPoint({0, 0});
        piece->setPosition(visibleOrigin);
        pieces_[p] = piece;
        for (int d = 0; d < 2; ++d) {
            char file[48];
            // The picture is drawn before the height, for each decoration in turn; changing the
            // order of the draws changes the forest a given seed produces.
            std::snprintf(file, sizeof file, kDecoration, randomBelow(3));
            engine::Sprite* decoration = engine::Sprite::create(file);
            decoration->setScale(kDecorationScale);
            decoration->setAnchorPoint({0.5f, 0});
            decoration->setOpacity(kDecorationOpacity);
            piece->addChild(decoration, kDecorationZ);
            decoration->setPosition(kSpotX[d], static_cast<float>(randomBelow(100) + 200));
            decorations_[p][d] = decoration;
        }
        for (int k = 0; k < kMushroomsPerPiece; ++k) {
            ArmatureModel* mushroom = ArmatureModel::createOrEmpty(Figure::Mushroom);
            piece->addChild(mushroom, kMushroomZ);
            mushroom->stopAndPlay("go");
            mushroom->setVisible(false);
            // A mushroom that is not live is skipped by pickUp, so piece 0 offers nothing on its
            // first pass; armMushrooms wakes a piece's mushrooms when it comes in.
            mushroom->setLive(0);
            mushrooms_[p][k] = mushroom;
        }
    }
}

ArmatureModel* WalkSet::addHero(engine::Vec2 at) {
    hero_ = ArmatureModel::createOrEmpty(Figure::Hero);
    hero_->setScale(kHeroScale);
    // Comes after setScale, which sets both axes and would undo the mirroring.
    hero_->setScaleX(-kHeroScale);
    owner_->addChild(hero_, kHeroZ);
    hero_->setPosition(at);
    targetHeight_ = at.y;
    climbDirection_ = 0;

    sidekick_ = ArmatureModel::createOrEmpty(Figure::Sidekick);
    hero_->addChild(sidekick_, kSidekickZ);
    sidekick_->setScale(kSidekickScale);
    sidekick_->setScaleX(-kSidekickScale);
    // The place is in the hero's own mirrored and scaled space: (400, -100) times (-0.2, 0.2) puts
    // the sidekick 80 to the left and 20 below.
    sidekick_->setPosition(kSidekickPlace);
    return hero_;
}

ArmatureModel* WalkSet::addBoy() {
    ArmatureModel* boy = ArmatureModel::createOrEmpty(Figure::Boy);
    boy->setScale(kBoyScale);
    boy->setScaleX(-kBoyScale);
    owner_->addChild(boy, kHeroZ);
    boy->setPosition(2 * visibleSize_.width / 3, 2 * visibleSize_.height / 5);
    return boy;
}

void WalkSet::placePiecesAndCounter(Counter look) {
    firstPieceStartX_ = visibleOrigin_.x - 20;
    pieces_[0]->setPositionX(firstPieceStartX_);
    // The x at which a piece's right edge meets the right edge of the view: with origin 0, a view
    // 960 wide and a piece 1600 wide, it is -640.
    switchLine_ = visibleOrigin_.x - pieces_[0]->getContentSize().width + visibleSize_.width;
    pieces_[1]->setPositionX(static_cast<float>(static_cast<int>(visibleSize_.width)));
    pieces_[1]->setVisible(false);

    // Icon 0 is the rightmost; they light up from right to left.
    const int right = static_cast<int>(visibleSize_.width - kIconInset);
    const int top = static_cast<int>(visibleSize_.height - kIconInset);
    for (int j = 0; j < kIcons; ++j) {
        SpriteModel* icon = SpriteModel::createOrEmpty(kIcon);
        icon->setPosition(static_cast<float>(right) - kIconSpacing * j, static_cast<float>(top));
        if (look == Counter::Grey) icon->setColor(kGrey);
        owner_->addChild(icon, kIconZ);
        icons_[j] = icon;
    }
}

// Climbing comes before the pick-up test so that the test sees this frame's height. A win returns
// before the scroll, so the ground stays where it was.
WalkSet::Step WalkSet::step() {
    if (paused_) return Step::Paused;
    const float step = groundStep();
    climb();
    if (collecting_ && pickUp()) return Step::Won;
    bringInNextPiece(step);
    for (engine::Sprite* piece : pieces_) piece->setPositionX(piece->getPositionX() - step);
    return Step::Walked;
}

void WalkSet::steerTo(float touchY) {
    // At a height of 540 the band is 40 to 400. std::clamp needs its lower bound no greater than
    // the upper, so the view must be at least 180 high.
    aimAt(std::clamp(touchY, kLowestWalk, visibleSize_.height - kHeadroom));
}

// Within the slack the hero keeps his height, so a tap near him does not make him wobble.
void WalkSet::climb() {
    const float y = hero_->getPositionY();
    // He stops at the edge of the slack, not on the target: from 200 towards 300 he rises 1.5 a
    // frame and rests at 290 after 60 frames.
    if (targetHeight_ > y + kClimbSlack) {
        climbDirection_ = 1;
    } else if (targetHeight_ < y - kClimbSlack) {
        climbDirection_ = -1;
    } else {
        climbDirection_ = 0;
    }
    hero_->setPositionY(y + climbDirection_ * climbStep_);
}

// Only the piece that came in last counts: the one leaving has had its chance.
bool WalkSet::pickUp() {
    for (ArmatureModel* mushroom : mushrooms_[currentPiece_]) {
        if (!mushroom->getLive()) continue;
        // The mushroom's position is relative to its moving piece, so it is converted first. Only
        // that point is tested against the hero's box, whatever the mushroom's scale.
        engine::Vec2 at = pieces_[currentPiece_]->convertToWorldSpace(mushroom->getPosition());
        if (!hero_->getBoundingBox().containsPoint(at)) continue;
        pickUp(mushroom);
        if (collected_ >= kIcons) {
            // Ending the collecting keeps later steps from indexing past the last icon, even if
            // the walk is unpaused again.
            collecting_ = false;
            paused_ = true;
            GameData::sharedGameData()->showLihua(owner_, visibleSize_);
            return true;
        }
    }
    return false;
}

void WalkSet::pickUp(ArmatureModel* mushroom) {
    SoundManager::sharedSoundManager()->playEffectSound(kPickUpSound);
    mushroom->setVisible(false);
    // Without this the same mushroom would count again on the next frame, while it is still inside
    // the hero's box.
    mushroom->setLive(0);
    // The count before the increment is the index of the next icon to light, so collected_ must be
    // below kIcons here.
    SpriteModel* icon = icons_[collected_];
    icon->setColor(engine::Color3B::WHITE);
    GameData::sharedGameData()->okParticle(owner_, icon->getPosition(), kStars);
    ++collected_;
}

void WalkSet::bringInNextPiece(float step) {
    if (static_cast<int>(pieces_[currentPiece_]->getPositionX()) >= switchLine_) return;
    currentPiece_ = (currentPiece_ + 1) % kPieces;
    engine::Sprite* next = pieces_[currentPiece_];
    // step() scrolls every piece right after this, the new one included. With the 960 and 1600
    // widths and a step of 4, the old piece is at -644 when the swap happens; the new one is set
    // to 956, and after the scroll it starts at 952, exactly where the old one ends.
    next->setPositionX(visibleSize_.width - step);
    next->setVisible(true);
    if (collecting_) armMushrooms(currentPiece_);
}

// Missed mushrooms come back at new places each time their piece comes round.
void WalkSet::armMushrooms(int p) {
    // Must not come out as 0, because randomBelow divides by it. At a height of 540 it is 290,
    // which gives y from 100 to 389.
    const int span = static_cast<int>(visibleSize_.height - 250);
    for (int k = 0; k < kMushroomsPerPiece; ++k) {
        ArmatureModel* mushroom = mushrooms_[p][k];
        mushroom->setLive(1);
        mushroom->setVisible(true);
        mushroom->setScale(static_cast<float>(randomBelow(3) + 1) * 0.1f);
        // Separate statements fix the order of the two draws; as arguments of one call they could
        // be evaluated in either order. The first mushroom lands at x 400 to 599, the second at
        // 1200 to 1399.
        float x = kSpotX[k] + static_cast<float>(randomBelow(200));
        float y = static_cast<float>(randomBelow(span) + 100);
        mushroom->setPosition(x, y);
    }
}
