#include "game/kit/IdleHelp.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Trace.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/core/SoundManager.h"

namespace {

// The hand stays, faded out, until the next help or a touch removes it.
// Before every listener of the scene graph, and never claiming: the scene's own listeners
// still get every touch.
constexpr int kTouchPriority = -10;
constexpr float kStroke = 0.8f;
// The fingertip of the hand's picture: the point the help shows is under it.
constexpr engine::Vec2 kFingertip{0.27f, 0.93f};
constexpr float kPress = 0.25f;

}  // namespace

IdleHelp* IdleHelp::attach(engine::Node* owner, Hint hint, std::string line) {
    auto* help = engine::createAutoreleased<IdleHelp>();
    help->setStep(std::move(hint), std::move(line));
    help->schedule([help](float dt) { help->tick(dt); }, 0, "IdleHelp::tick");
    owner->addChild(help);
    return help;
}

// The touch listener lives while the help is on a running scene: a scene built and never
// shown leaves nothing behind in the dispatcher.
void IdleHelp::onEnter() {
    engine::Node::onEnter();
    if (listener_) return;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        restart();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener_, kTouchPriority);
}

void IdleHelp::setStep(Hint hint, std::string line) {
    hint_ = std::move(hint);
    line_ = std::move(line);
    finished_ = false;
    restart();
    engine::traceEvent({{"ev", "help"}, {"op", "ready"}, {"line", line_}});
}

void IdleHelp::restart() {
    removeHand();
    // Only the help's own replay stops: the scene's first saying of the line plays on.
    if (replaying_ && SoundManager::sharedSoundManager()->currentLine() == line_)
        SoundManager::sharedSoundManager()->stopAllEffectSound();
    replaying_ = false;
    quiet_ = 0;
    due_ = kFirstAfter;
}

void IdleHelp::finish() {
    restart();
    finished_ = true;
}

void IdleHelp::onExit() {
    if (listener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    engine::Node::onExit();
}

void IdleHelp::tick(float dt) {
    if (finished_ || engine::Director::getInstance()->isInTransition()) return;
    quiet_ += dt;
    if (quiet_ + 1e-4f < due_) return;
    // Due, but never over a spoken line: it helps as soon as the line has ended.
    if (!SoundManager::sharedSoundManager()->currentLine().empty()) return;
    help();
    due_ = quiet_ + kEvery;
}

void IdleHelp::help() {
    removeHand();
    engine::traceEvent({{"ev", "help"}, {"op", "show"}, {"line", line_}});
    if (hint_) hand_ = hint_();
    if (line_.empty()) return;
    SoundManager::sharedSoundManager()->playEffectSound(line_);
    replaying_ = true;
}

void IdleHelp::removeHand() {
    if (hand_) hand_->removeFromParent();
    hand_ = nullptr;
}

engine::Node* IdleHelp::tapHint(engine::Node* parent, engine::Vec2 at, int z) {
    engine::Sprite* hand = engine::Sprite::create(kHand);
    if (!hand) return nullptr;
    parent->addChild(hand, z);
    hand->setAnchorPoint(kFingertip);
    hand->setPosition(at);
    float scale = hand->getScale();
    hand->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kPress, scale * 0.85f), engine::ScaleTo::create(kPress, scale),
         engine::ScaleTo::create(kPress, scale * 0.85f), engine::ScaleTo::create(kPress, scale),
         engine::DelayTime::create(kPress), engine::FadeOut::create(0.2f)}));
    return hand;
}

engine::Node* IdleHelp::dragHint(engine::Node* parent, engine::Vec2 from, engine::Vec2 to, int z) {
    engine::Sprite* hand = engine::Sprite::create(kHand);
    if (!hand) return nullptr;
    parent->addChild(hand, z);
    hand->setAnchorPoint(kFingertip);
    hand->setPosition(from);
    hand->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kStroke, to), engine::MoveTo::create(kStroke / 3, from),
         engine::MoveTo::create(kStroke, to), engine::FadeOut::create(0.2f)}));
    return hand;
}
