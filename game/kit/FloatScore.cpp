/*
 * Runs each score text as one action sequence on a label and recycles the label at the end.
 * putFloatScore gets a label from takeLabel, adds it to the owner and starts the sequence, whose
 * last step calls freeFloatScore to put it back in pool_. The pool holds idle labels only, so
 * capacity_ limits how many are kept, not how many float at once.
 */
#include "game/kit/FloatScore.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/TextBMFont.h"

namespace {

constexpr const char* kFont = "fonts/FZHuPo-M04S.fnt";
constexpr int kScoreZ = 11;
constexpr engine::Color3B kRed{255, 0, 0};

}  // namespace

FloatScore::FloatScore(engine::Node* owner, int capacity) : owner_(owner), capacity_(capacity) {}

engine::RefPtr<engine::TextBMFont> FloatScore::takeLabel(const std::string& text) {
    if (pool_.empty()) return engine::TextBMFont::create(text, kFont);
    engine::RefPtr<engine::TextBMFont> label = std::move(pool_.back());
    pool_.pop_back();
    label->setString(text);
    return label;
}

void FloatScore::putFloatScore(const std::string& text, engine::Vec2 position, int,
                               engine::Color3B colour, float delay) {
    // Holds the label until addChild: one taken from the pool is no longer referenced there.
    engine::RefPtr<engine::TextBMFont> held = takeLabel(text);
    engine::TextBMFont* label = held.get();
    owner_->addChild(label, kScoreZ);
    label->setPosition(position);
    label->setColor(colour);
    label->setOpacity(255);
    // The label's last step needs this pool even if its holder lets go meanwhile.
    engine::RefPtr<FloatScore> self(this);
    // The fade to 1 serves as the wait, with the label all but invisible. At a delay of 0.1 the
    // label is freed after about 2.72 s (0.01 + 0.1 + 0.01 + 2.6), since the spawn lasts as long
    // as its longer part.
    label->runAction(engine::Sequence::create(
        engine::FadeTo::create(0.01f, 0), engine::FadeTo::create(delay, 1),
        engine::FadeTo::create(0.01f, 255),
        engine::Spawn::create(engine::MoveTo::create(1.3f, position + engine::Vec2{10, 60}),
                              engine::FadeTo::create(2.6f, 0)),
        engine::CallFunc::create([self, label] { self->freeFloatScore(label); })));
}

void FloatScore::putFloatScore(const std::string& text, engine::Vec2 position) {
    putFloatScore(text, position, 0, kRed, 0.1f);
}

void FloatScore::freeFloatScore(engine::TextBMFont* label) {
    // Keeps the label alive through removeFromParent, which drops the owner's reference; with a
    // full pool it goes when this returns.
    engine::RefPtr<engine::TextBMFont> keep(label);
    label->stopAllActions();
    label->removeFromParent();
    if (static_cast<int>(pool_.size()) < capacity_) pool_.push_back(std::move(keep));
}
