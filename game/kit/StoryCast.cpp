/*
 * Builds the recurring figures and the corner row on nodes the caller passes in, keeping no state
 * of its own. The hero goes in first, because the two riders become his children and inherit his
 * position, scale and mirroring. Each figure is returned so the scene can go on animating it.
 */
#include "game/kit/StoryCast.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Widget.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SpriteModel.h"

namespace {

constexpr float kHeroScale = 0.2f;
constexpr float kRiderScale = 0.6f;
constexpr float kCornerInset = 30;
constexpr float kMushroomSpacing = 60;

}  // namespace

ArmatureModel* StoryCast::hero(engine::Node* stage, engine::Vec2 at, bool mirrored) {
    ArmatureModel* hero = ArmatureModel::createOrEmpty(Figure::Hero);
    hero->setScale(kHeroScale);
    // Has to follow setScale, which sets both axes and would undo the flip.
    if (mirrored) hero->setScaleX(-kHeroScale);
    stage->addChild(hero, kHeroZ);
    hero->setPosition(at);
    hero->stopAndPlay("walk");
    return hero;
}

void StoryCast::walkIn(ArmatureModel* hero, engine::Vec2 to, float seconds,
                       std::function<void()> arrived) {
    // The callback is the tail of an action on the hero, so stopping his actions before he arrives
    // also drops it.
    hero->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, to),
                                             engine::CallFunc::create(std::move(arrived))));
}

// The riders' places are in the hero's own space, which is 0.2 of the stage's.
ArmatureModel* StoryCast::sidekickOn(ArmatureModel* hero) {
    ArmatureModel* sidekick = ArmatureModel::createOrEmpty(Figure::Sidekick);
    hero->addChild(sidekick, 1);
    sidekick->setScale(kRiderScale);
    sidekick->setScaleX(-kRiderScale);
    // With the hero mirrored at 0.2, this lands 80 left of him and 20 below on the stage; the two
    // negative x scales cancel out.
    sidekick->setPosition(400, -100);
    sidekick->stopAndPlay("walk");
    return sidekick;
}

ArmatureModel* StoryCast::boyOn(ArmatureModel* hero) {
    ArmatureModel* boy = ArmatureModel::createOrEmpty(Figure::Boy);
    boy->setScale(kRiderScale);
    hero->addChild(boy, 2);
    boy->setPosition(600, -150);
    boy->stopAndPlay("walk");
    return boy;
}

ArmatureModel* StoryCast::rabbit(engine::Node* stage, engine::Vec2 at) {
    ArmatureModel* rabbit = ArmatureModel::createOrEmpty(Figure::Rabbit);
    rabbit->setScale(0.5f);
    stage->addChild(rabbit, kHeroZ);
    rabbit->setPosition(at);
    return rabbit;
}

engine::Vec2 StoryCast::hideMarker(engine::Widget* marker) {
    if (!marker) return {};
    marker->setVisible(false);
    return marker->getPosition();
}

void StoryCast::mushroomRow(engine::Node* layer, engine::Size visible,
                            SpriteModel* (&row)[kMushrooms]) {
    int x = static_cast<int>(visible.width - kCornerInset);
    int y = static_cast<int>(visible.height - kCornerInset);
    for (int i = 0; i < kMushrooms; ++i) {
        row[i] = SpriteModel::create("picLMF/item/mushroom_a1.png");
        if (!row[i]) continue;
        // At a visible width of 960 the row runs from x = 930 down to 630. A picture that fails
        // leaves a null entry and a gap.
        row[i]->setPosition(x - kMushroomSpacing * i, y);
        layer->addChild(row[i], kMushroomZ);
    }
}
