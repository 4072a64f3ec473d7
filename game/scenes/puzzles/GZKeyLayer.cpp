/*
 * Runs a puzzle in which three keys are dragged onto the locks that take them, between two spoken
 * scenes. init registers locks and keys with merge_ and draws the answer; the hero's walk then
 * starts a chain of delayed steps that ends in showHand, where the gate opens for play. merge_
 * reports each landed key to moveOver, and the last one starts the closing talk that leads through
 * goNext to KeyOver. answer(k) gives the lock for key k throughout, so both must be registered in
 * tag order before the draw.
 */
#include "game/scenes/puzzles/GZKeyLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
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

// A right key shrinks into its lock on the way.
const DragMerge::Config kMerge{.right = {.seconds = 0.8f, .scaleTo = 0.2f}};

constexpr float kWalkInSeconds = 5.0f;
constexpr float kSpreadSeconds = 0.3f;
constexpr float kHintLeg = 0.8f;
constexpr float kPulse = 1.1f;
constexpr float kWalkOffSeconds = 3.5f;

// The name has to fit in 31 characters, as a longer one would be cut; picLMF/key/k1.png takes 17.
std::string numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Gives 0 to modulus - 1, so the modulus must be above zero; 3 yields 0, 1 or 2.
int randomBelow(int modulus) { return static_cast<int>(std::labs(lrand48()) % modulus); }

}  // namespace

GZKeyLayer::GZKeyLayer() : SceneLayer(kFrame), merge_(kMerge) {}

bool GZKeyLayer::init(int) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffectSound();
    if (!initFrame()) return false;
    engine::Widget* root = StoryOpening::openPuzzle(frame(), merge_, kLayout);
    visibleSize_ = frame().visibleSize();

    board_ = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    merge_.setBoard(board_);
    // The panel may be null, so its other uses check it as well. It stays hidden until gameStart
    // and goes again after the last key.
    if ((panel_ = frame().find<engine::Widget>(root, kPanelTag))) panel_->setVisible(false);
    for (int t = 0; t < kKeys; ++t)
        merge_.addTarget(frame().find<engine::ImageView>(root, kFirstLockTag + t));
    addCast(root);
    // Tags run on from the first, so piece k is key k. The keys are registered before initAnswer
    // moves them to the heap; gameStart later sends each to its home(k).
    for (int k = 0; k < kKeys; ++k) {
        engine::Widget* key = frame().find<engine::Widget>(board_, kFirstKeyTag + k);
        key->setLocalZOrder(3);
        merge_.addPiece(key);
    }

    frame().addCornerButtons(
        [this](engine::Ref* s, engine::Widget::TouchEventType t) { menuCloseCallback(s, t); });
    sound->stopAllEffectSound();
    // Reads seats_ when it is called, so it can be set here although initAnswer fills the array
    // afterwards.
    merge_.setSeat([this](int lock) { return seats_[lock]; });
    merge_.setLanded([this] { moveOver(); });
    // Comes last because it needs all locks and keys registered and the heap position that addCast
    // reads.
    initAnswer();
    return true;
}

void GZKeyLayer::addCast(engine::Widget* root) {
    // A marker is used for its place alone: it is hidden and its position returned. A tag missing
    // from the layout gives a default position.
    auto hidden = [this, root](int tag) {
        engine::Widget* marker = frame().find<engine::Widget>(root, tag);
        if (!marker) return engine::Vec2{};
        marker->setVisible(false);
        return marker->getPosition();
    };
    heap_ = hidden(kHeapTag);
    engine::Vec2 giraffeAt = hidden(kGiraffeTag);
    giraffe_ = ArmatureModel::createOrEmpty(Figure::Giraffe);
    giraffe_->setScale(0.5f);
    board_->addChild(giraffe_, 21);
    giraffe_->setPosition(giraffeAt);
    giraffe_->stopAndPlay("puzzled");

    engine::Vec2 line = hidden(kWalkLineTag);
    // Starts left of the screen at the height of the walk line and stops 100 past the marker: with
    // the marker at x 300 he covers 500 units in 5 s. WalkOver runs when he arrives.
    hero_ = StoryCast::hero(board_, {-100, line.y});
    hero_->runAction(
        engine::Sequence::create(engine::MoveTo::create(kWalkInSeconds, {line.x + 100, line.y}),
                                 engine::CallFunc::create([this] { WalkOver(); })));
    sidekick_ = StoryCast::sidekickOn(hero_);
    boy_ = StoryCast::boyOn(hero_);
}

// Three keys over three locks: the draw is a permutation. The keys wait in a heap, small and
// askew, until the game starts.
void GZKeyLayer::initAnswer() {
    SceneFrame::seedRandom();
    merge_.drawAnswer();
    for (int k = 0; k < kKeys; ++k) {
        // Paints the lock that takes key k with picture k + 1: if answer(0) is 2, the third lock
        // shows k1.png.
        auto* lock = dynamic_cast<engine::ImageView*>(merge_.target(merge_.answer(k)));
        if (!lock) continue;
        lock->loadTexture(numbered("picLMF/key/k%i.png", k + 1));
        if (engine::Node* glow = frame().find<engine::Widget>(lock, kLockGlowTag))
            glow->setVisible(false);
    }
    // Runs after the pictures are loaded, since a new picture can change a lock's height. A key's
    // seat is 100 above the lock's lower edge: a lock at y 300 and 160 high gives 300 - 80 + 100 =
    // 320.
    for (int t = 0; t < kKeys; ++t) {
        engine::Node* lock = merge_.target(t);
        seats_[t] = {lock->getPositionX(),
                     lock->getPositionY() - lock->getContentSize().height / 2 + 100};
    }
    for (int k = 0; k < kKeys; ++k) {
        engine::Node* key = merge_.piece(k);
        key->setPosition(heap_);
        // The scale is 0.2, 0.3 or 0.4 and the tilt 0 to 89 degrees; gameStart evens out both.
        key->setScale(0.2f + 0.1f * randomBelow(3));
        key->setRotation(static_cast<float>(randomBelow(90)));
    }
}

// Runs a member function once after the delay, under a key that names the step.
void GZKeyLayer::later(void (GZKeyLayer::*step)(float), float delay, const char* key) {
    scheduleOnce([this, step](float dt) { (this->*step)(dt); }, delay, key);
}

void GZKeyLayer::WalkOver() {
    hero_->talk("snd/gz/key/kask.wav", 0.1f, 2.7f);
    // The giraffe begins at 2.7 s, when the hero's line ends, and speaks for 9 s, so the next step
    // waits 11.7 s. A recording of another length needs both its own times and that sum changed.
    giraffe_->talk("snd/gz/key/graffi_qst.wav", 2.7f, 9.0f);
    later(&GZKeyLayer::heroAnser, 2.7f + 9.0f, "GZKeyLayer::heroAnser");
}

void GZKeyLayer::heroAnser(float) {
    hero_->talk("snd/gz/key/keyanser.wav", 0.1f, 3.0f);
    later(&GZKeyLayer::gameStart, 3.0f, "GZKeyLayer::gameStart");
}

void GZKeyLayer::gameStart(float) {
    if (panel_) panel_->setVisible(true);
    for (int k = 0; k < kKeys; ++k) {
        // Move, turn and scaling run side by side, so a key arrives upright and at its playing
        // size after 0.3 s.
        merge_.piece(k)->runAction(
            engine::Spawn::create(engine::MoveTo::create(kSpreadSeconds, merge_.home(k)),
                                  engine::RotateTo::create(kSpreadSeconds, 0),
                                  engine::ScaleTo::create(kSpreadSeconds, kSpreadScale)));
    }
    // Waits as long as the spread, because showHand reads where the keys lie.
    later(&GZKeyLayer::showHand, kSpreadSeconds, "GZKeyLayer::showHand");
}

// The hand shows a right move: a key into the lock that takes it.
void GZKeyLayer::showHand(float) {
    engine::Sprite* hand = engine::Sprite::create("picLMF/hand.ruvex");
    board_->addChild(hand, kHandZ);
    int a = randomBelow(3);
    engine::Vec2 from = merge_.piece(a)->getPosition();
    engine::Vec2 to = merge_.target(merge_.answer(a))->getPosition();
    hand->setPosition(from);
    // Two strokes of 0.8 s towards the lock, each followed by a return in a third of that time,
    // take about 2.1 s before the hand fades.
    hand->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kHintLeg, to), engine::MoveTo::create(kHintLeg / 3, from),
         engine::MoveTo::create(kHintLeg, to), engine::MoveTo::create(kHintLeg / 3, from),
         engine::FadeOut::create(0.2f)}));
    // The T-Rex steps aside so the gate is clear.
    hero_->runAction(engine::FadeOut::create(0.2f));
    // The pulse starts after the spread has ended, as both change the scale.
    for (int k = 0; k < kKeys; ++k) GameData::DoScale(merge_.piece(k), kPulse);
    // Until this point the keys lie on show while the story is told; play begins here.
    merge_.openGate();
    help_ = IdleHelp::attach(
        this, [this] { return hintAgain(); }, "snd/gz/key/keyanser.wav");
}

// After a quiet spell: a key still on the tray into the lock that takes it.
engine::Node* GZKeyLayer::hintAgain() {
    // Takes the lowest-numbered key not yet placed and starts from its home on the tray.
    for (int k = 0; k < kKeys; ++k) {
        if (merge_.placed(k)) continue;
        return IdleHelp::dragHint(board_, merge_.home(k),
                                  merge_.target(merge_.answer(k))->getPosition(), kHandZ);
    }
    // All keys are placed, so there is no move left to show.
    return nullptr;
}

void GZKeyLayer::moveOver() {
    // The key that has just landed; its lock follows from the draw.
    int k = merge_.draggedIndex();
    int lock = merge_.answer(k);
    merge_.piece(k)->runAction(engine::FadeOut::create(0.2f));
    if (auto* opened = dynamic_cast<engine::ImageView*>(merge_.target(lock))) {
        // The opened picture goes by the key's number, as the closed one did: key 0 turns k1.png
        // into l1.png, whichever lock it was.
        opened->loadTexture(numbered("picLMF/key/l%i.png", k + 1));
    }
    GameData::okParticle(board_, merge_.target(lock)->getPosition(), "comm/stars.ruvex");
    // The first two keys end here; the third closes the gate and goes on to the farewell.
    if (!merge_.allPlaced()) return;
    if (help_) help_->finish();
    merge_.closeGate();
    GameData::showLihua(this, visibleSize_);
    // Brings back the hero whom showHand faded out, since he speaks in the closing talk.
    hero_->runAction(engine::FadeIn::create(0.1f));
    if (panel_) panel_->setVisible(false);
    later(&GZKeyLayer::askRoadI, 0.2f, "GZKeyLayer::askRoadI");
}

void GZKeyLayer::askRoadI(float) {
    giraffe_->talk("snd/gz/key/g_wherego.wav", 0.1f, 3.4f);
    hero_->talk("snd/gz/key/h_wehelp.wav", 3.4f, 3.3f);
    // The two lines take 3.4 s and 3.3 s one after the other, and 0.2 s of pause makes 6.9 s.
    later(&GZKeyLayer::askRoadII, 3.4f + 3.3f + 0.2f, "GZKeyLayer::askRoadII");
}

void GZKeyLayer::askRoadII(float) {
    giraffe_->talk("snd/gz/key/g_rabit.wav", 0.1f, 6.9f);
    hero_->talk("snd/gz/key/h_thks.wav", 6.9f, 4.0f);
    later(&GZKeyLayer::askRoadIII, 6.9f + 4.0f + 0.2f, "GZKeyLayer::askRoadIII");
}

void GZKeyLayer::askRoadIII(float) {
    giraffe_->talk("snd/gz/key/g_bye.wav", 0.1f, 3.9f);
    later(&GZKeyLayer::goNext, 3.9f + 0.2f, "GZKeyLayer::goNext");
}

void GZKeyLayer::goNext(float) {
    // The walk ends 200 beyond the right edge, and KeyOver is called after it, so the hero is off
    // the screen before the story moves on.
    hero_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kWalkOffSeconds, {visibleSize_.width + 200, hero_->getPositionY()}),
        engine::CallFunc::create([this] { KeyOver(); })));
    hero_->stopAndPlay("walk");
    // The companions get the walking animation on their own figures but no move of their own; the
    // move is given to the hero.
    sidekick_->stopAndPlay("walk");
    boy_->stopAndPlay("walk");
}

void GZKeyLayer::KeyOver() { follow<kKeyOver>(); }

void GZKeyLayer::menuCloseCallback(engine::Ref* sender, engine::Widget::TouchEventType type) {
    PuzzleMenu::menuCloseCallback(frame(), sender, type);
}
