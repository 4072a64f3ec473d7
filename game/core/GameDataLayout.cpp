// GameData: the layout helpers of the scene frame.
#include "game/core/GameData.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Layouts are drawn for this width and centred on wider or narrower screens.
constexpr float kLayoutWidth = 960;
constexpr float kPulseSeconds = 0.9f;

}  // namespace

void GameData::AddNodeX(engine::Node* node, float k) {
    float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    node->setPositionX(node->getPositionX() + (visibleWidth - kLayoutWidth) * k);
}

void GameData::DoScale(engine::Node* node, float factor) {
    float scale = node->getScale();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, scale * factor),
                                  engine::ScaleTo::create(kPulseSeconds, scale)})));
}
