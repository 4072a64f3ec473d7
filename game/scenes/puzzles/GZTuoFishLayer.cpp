#include "game/scenes/puzzles/GZTuoFishLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/DragMerge.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/SpriteFish.h"
#include "game/kit/StoryOpening.h"

namespace {

const FrameDeviations kFrame{
    .corners = FrameDeviations::Corners::Wide,
    .refresh = FrameDeviations::MusicRefresh::Standard,
    .homePath = FrameDeviations::HomePath::Custom,
    .homeButton = FrameButton{"comm/menu_down1.ruvex", "comm/menu_down2.ruvex", 0.7f,
                              FramePlace::topLeft(40, 40), GZTuoFishLayer::kHomeTag},
    .musicButton = FrameButton{"comm/musicOn.ruvex", "", 1.0f, FramePlace::topLeft(160, 60),
                               FrameDeviations::kMusicTag},
    .logsClicks = false,
};

// A caught fish swims onto its picture in 0.8 s at the scale it was caught with.
const DragMerge::Flight kCatchFlight{};

constexpr float kBackSeconds = 0.9f;
constexpr const char* kInstruction = "snd/gz/ttl/tips.wav";
constexpr int kHandZ = 111;
constexpr int kBackgrounds = 6;
constexpr int kSpread = 10111;

// The name is cut off at 47 characters, so a longer format needs a larger buffer.
std::string numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The engine-style uniform draw, spread over a large range before the modulus.
int uniformBelow(int modulus) { return static_cast<int>(drand48() * kSpread) % modulus; }

}  // namespace

// The position in this list is the fish's kind, and the same number plus one picks its target
// picture and its sound: kind 0 goes with x1.png and f1.mp3. Reordering the names without
// renumbering those files would mix them up.
const char* const GZTuoFishLayer::kKindNames[kKinds] = {
    "bimuyu",  "fancheyu",   "feiyu", "haima",  "haitun",     "haixing",
    "pangxie", "shanjingyu", "shayu", "shuimu", "xiaochouyu",
};

// Shared by all instances and not reset by initUI, so a pond entered again goes on from the old
// count and its first fish may come sooner.
int GZTuoFishLayer::tickCounter_ = 1;

GZTuoFishLayer::GZTuoFishLayer() : SceneLayer(kFrame) {}
GZTuoFishLayer::~GZTuoFishLayer() = default;

bool GZTuoFishLayer::init(int) {
    if (!initFrame()) return false;
    targetCount_ = kTargets;
    GameData::showAd(1001);
    SoundManager::sharedSoundManager()->setBackgroundMusicVolume(StoryOpening::kStoryVolume);
    // The pond draws from the milliseconds, not the seconds of the other scenes.
    double now = engine::Clock::instance().now();
    srand48(static_cast<long>(std::floor(now * 1000)));
    frame().readVisibleArea();
    visibleSize_ = frame().visibleSize();
    frame().setCustomHome([] {
        GameData::showAd(1);
        GameData::showAd(1002);
    });
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetPicture);
    root_ = frame().loadLayout(kLayout);
    setSwimBounds();
    board_ = frame().find<engine::ImageView>(root_, layouttag::kBackdrop);
    for (int t = 0; t < kTargets; ++t) {
        targets_[t] = frame().find<engine::ImageView>(root_, kFirstTargetTag + t);
        placed_[t] = 0;
    }
    addFishes(root_);
    frame().addCornerButtons(clickHandler());

    initLevel(0);
    SoundManager::sharedSoundManager()->playEffectSound(kInstruction);
    help_ = IdleHelp::attach(
        this, [this] { return hintAgain(); }, kInstruction);
    schedule([this](float dt) { genRandomFish(dt); }, 0.1f, "GZTuoFishLayer::genRandomFish");
    return true;
}

// The stream runs from 150 past the screen's right edge to 100 past its left edge. The fish
// swim in the layout's root, which is shifted to centre the layout: bounds taken in the
// root's own space would let fish stop in sight at the left of a 20:9 screen and pop up in
// sight at the right of a 4:3 one. On a 16:9 screen they are -100 and the width + 150.
void GZTuoFishLayer::setSwimBounds() {
    float shift = root_ ? root_->getPositionX() : 0;
    leftBound_ = -100 - shift;
    rightBound_ = visibleSize_.width + 150 - shift;
}

// Each fish listens for itself: the fish drawn in front is asked first.
void GZTuoFishLayer::addFishes(engine::Widget* root) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (int j = 0; j < kKinds; ++j) {
        for (int k = 0; k < kCopies; ++k) {
            SpriteFish* fish = SpriteFish::createWithFrame(std::string(kKindNames[j]) + "1.png");
            // A kind whose frame is missing leaves an empty slot in fishes_, which is why the
            // loops over the fish test for null.
            if (!fish) continue;
            fish->setPosition(-200, 200);
            fish->setKind(j);
            fish->setSwimming(0);
            root->addChild(fish, 2);
            fishes_[j * kCopies + k] = fish;
            // Each fish keeps one swim action that is run again at every release. The time is
            // fixed, so the speed is right only because releaseFish starts the fish at
            // rightBound_.
            swims_[j * kCopies + k] = engine::MoveTo::create(kSwimSeconds, {leftBound_, kStreamY});
            auto* listener = engine::EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            // Only the start of a touch needs to know its fish; the later handlers take it from
            // hold_.
            listener->onTouchBegan = [this, fish](engine::Touch* t, engine::Event*) {
                return touchBegan(fish, t);
            };
            listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { touchMoved(t); };
            listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { touchEnded(t); };
            listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
                touchCancelled(t);
            };
            dispatcher->addEventListenerWithSceneGraphPriority(listener, fish);
        }
    }
}

void GZTuoFishLayer::initLevel(float) {
    // Every fish is parked out of sight and marked free, so the stream starts empty and
    // releaseFish may choose among them all.
    for (SpriteFish* fish : fishes_) {
        if (!fish) continue;
        fish->setSwimming(0);
        fish->stopAllActions();
        fish->setPosition(-500, -500);
        fish->setTouchable(true);
    }
    if (board_)
        board_->loadTexture(numbered("images/puzzlebg%i.jpg", uniformBelow(kBackgrounds) + 1));
    for (int t = 0; t < kTargets; ++t) {
        if (!targets_[t]) continue;
        targets_[t]->stopAllActions();
        targets_[t]->setVisible(true);
        placed_[t] = 0;
    }
    answer_[0] = uniformBelow(kKinds);
    // The two kinds must differ: checkCanMerge tests only the first open picture of a kind, so
    // with equal kinds a fish dropped on the second picture would be turned away while the first
    // was open.
    do {
        answer_[1] = uniformBelow(kKinds);
    } while (answer_[1] == answer_[0]);
    for (int t = 0; t < kTargets; ++t) {
        if (targets_[t])
            targets_[t]->loadTexture(numbered("x%i.png", answer_[t] + 1),
                                     engine::TextureResType::PLIST);
    }
}

// The timer ticks every 0.1 s, but only one tick in kTicksPerFish does any work. Freeing comes
// before releasing, so a fish that has just left can set out again in the same tick.
void GZTuoFishLayer::genRandomFish(float) {
    ++tickCounter_;
    if (tickCounter_ % kTicksPerFish != 1) return;
    freeFishesThatLeft();
    releaseFish();
}

// A caught fish sits on its picture for good: the stream never takes it back.
void GZTuoFishLayer::freeFishesThatLeft() {
    for (SpriteFish* fish : fishes_) {
        if (!fish || !fish->getSwimming() || fish->getDirection() != 0 || !fish->isTouchable())
            continue;
        // The allowance of 1 counts a fish as gone even if it stopped just short of the bound, so
        // a small rounding difference cannot keep it in use.
        if (fish->getPositionX() - 1 > leftBound_) continue;
        fish->setVisible(false);
        fish->setSwimming(0);
    }
}

// At most five of a kind swim at once: a kind with none left is drawn again.
void GZTuoFishLayer::releaseFish() {
    bool anyFree = false;
    for (SpriteFish* fish : fishes_) anyFree |= fish && !fish->getSwimming();
    // The loop below draws until it finds a free fish and would never end if there were none. In
    // that case this round simply releases nothing.
    if (!anyFree) return;
    SpriteFish* chosen = nullptr;
    int chosenIndex = 0;
    while (!chosen) {
        // The kind is drawn first and then its first free copy taken, so a kind with many free
        // copies is no likelier than one with a single copy left.
        int kind = static_cast<int>(lrand48() % kKinds);
        for (int k = 0; k < kCopies && !chosen; ++k) {
            SpriteFish* candidate = fish(kind, k);
            if (candidate && !candidate->getSwimming()) {
                chosen = candidate;
                chosenIndex = kind * kCopies + k;
            }
        }
    }
    chosen->setVisible(true);
    chosen->setSwimming(1);
    chosen->setDirection(0);
    chosen->setPosition(rightBound_, kStreamY);
    chosen->runAction(swims_[chosenIndex].get());
}

bool GZTuoFishLayer::touchBegan(SpriteFish* fish, engine::Touch* touch) {
    engine::Vec2 at = touch->getLocation();
    engine::log("ccTouchesBegan");
    engine::log("ccTouchesBegan : x:%f,y:%f", at.x, at.y);
    // One fish at a time: while a finger holds one, a second finger cannot take another.
    if (hold_.busy()) return false;
    engine::Size size = fish->getContentSize();
    if (!fish->isTouchable() ||
        !engine::Rect(0, 0, size.width, size.height).containsPoint(fish->convertToNodeSpace(at))) {
        return false;
    }
    // The swimming flag stays set while the fish is held, which keeps releaseFish from sending the
    // same fish out again. Its actions are stopped so that the swim does not pull against the
    // finger.
    hold_.take(fish, touch);
    fish->setScale(kCaughtScale);
    fish->stopAllActions();
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    SoundManager::sharedSoundManager()->playEffectSound(
        numbered("snd/fish/f%i.mp3", fish->getKind() + 1));
    return true;
}

void GZTuoFishLayer::touchMoved(engine::Touch* touch) {
    engine::log("ccTouchesMoved");
    if (!hold_.piece() || !hold_.by(touch)) return;
    hold_.piece()->setScale(kCaughtScale);
    // The finger is given in screen coordinates, while the fish is placed in its parent's space,
    // which may be shifted.
    hold_.piece()->setPosition(
        hold_.piece()->getParent()->convertToNodeSpace(touch->getLocation()));
}

void GZTuoFishLayer::touchEnded(engine::Touch* touch) {
    engine::log("ccTouchesEND...");
    if (!hold_.by(touch)) return;
    // The check comes before the release because it and both outcomes read the fish from hold_.
    checkCanMerge(touch);
    hold_.release();
}

// A touch broken off by the system counts as a miss, so the fish returns to the stream instead of
// hanging where it was.
void GZTuoFishLayer::touchCancelled(engine::Touch* touch) {
    if (!hold_.by(touch)) return;
    if (hold_.piece()) cancelAnimal();
    hold_.release();
}

// Only the finger counts, not where the fish's body lies, and only the first open picture
// of the fish's kind is tested.
void GZTuoFishLayer::checkCanMerge(engine::Touch* touch) {
    if (!hold_.piece()) return;
    matched_ = -1;
    for (int t = 0; t < targetCount_; ++t) {
        // With wanted kinds 4 and 7 and nothing placed, a fish of kind 7 passes over the first
        // picture and is tested against the second. A kind that no open picture wants leaves
        // matched_ at -1.
        if (placed_[t] || answer_[t] != hold_.piece()->getKind()) continue;
        engine::Size size = targets_[t]->getContentSize();
        engine::Vec2 local = targets_[t]->convertToNodeSpace(touch->getLocation());
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) matched_ = t;
        break;
    }
    if (matched_ >= 0) {
        okAnimal();
    } else {
        cancelAnimal();
    }
}

// The catch sound has played already. The flight keeps its own target, so a later drop
// cannot change which picture this fish fills.
void GZTuoFishLayer::okAnimal() {
    int target = matched_;
    // The picture is taken at the drop and not at the landing, so another fish of the same kind
    // cannot be matched to it during the flight. Clearing the touchable flag keeps the caught fish
    // from being grabbed again or freed by the stream.
    placed_[target] = 1;
    hold_.piece()->stopAllActions();
    hold_.piece()->setScale(kCaughtScale);
    hold_.piece()->setTouchable(false);
    hold_.piece()->runAction(DragMerge::flightTo(targets_[target]->getPosition(), kCatchFlight,
                                                 [this, target] { moveOver(target); }));
}

// Back down to the stream, then on to the left at the stream's own speed.
void GZTuoFishLayer::cancelAnimal() {
    SoundManager::sharedSoundManager()->playEffectSound("snd/sound_wrong_1.mp3");
    float x = hold_.piece()->getPositionX();
    // The time is the share of the whole run that is left. With bounds of -100 and 1430, a fish
    // dropped at 665 has 765 of 1530 to go and gets half of kSwimSeconds. The fish stays catchable
    // on the way, and freeFishesThatLeft collects it at the end.
    float seconds = kSwimSeconds * std::fabs(leftBound_ - x) / (rightBound_ - leftBound_);
    hold_.piece()->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kBackSeconds, {x, kStreamY}),
                              engine::ScaleTo::create(kBackSeconds, 1.0f)),
        engine::MoveTo::create(seconds, {leftBound_, kStreamY})));
}

void GZTuoFishLayer::moveOver(int target) {
    engine::ImageView* picture = targets_[target];
    picture->setVisible(false);
    GameData::okParticle(picture->getParent(), picture->getPosition(), "comm/stars.ruvex");
    for (int t = 0; t < targetCount_; ++t)
        if (!placed_[t]) return;
    if (help_) help_->finish();
    GameData::showLihua(this, visibleSize_);
    scheduleOnce([this](float dt) { jumpOver(dt); }, 2.8f, "GZTuoFishLayer::jumpOver");
}

// After a quiet spell: a fish of an open picture's kind, swimming in sight, onto that picture;
// with none in sight, from the stream's middle.
engine::Node* GZTuoFishLayer::hintAgain() {
    for (int t = 0; t < targetCount_; ++t) {
        if (placed_[t]) continue;
        engine::Vec2 from{visibleSize_.width / 2 - (root_ ? root_->getPositionX() : 0), kStreamY};
        for (int k = 0; k < kCopies; ++k) {
            SpriteFish* f = fish(answer_[t], k);
            float x = f ? f->getPositionX() + (root_ ? root_->getPositionX() : 0) : -1;
            if (f && f->getSwimming() && f->isTouchable() && x > 80 && x < visibleSize_.width - 80)
                from = f->getPosition();
        }
        return IdleHelp::dragHint(root_, from, targets_[t]->getPosition(), kHandZ);
    }
    return nullptr;
}

void GZTuoFishLayer::jumpOver(float) { follow<kJumpOver>(); }
