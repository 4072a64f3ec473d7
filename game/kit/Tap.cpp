/*
 * Filters a widget's touch events down to the finished tap and hands back the sender's tag.
 */
#include "game/kit/Tap.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

std::optional<int> Tap::completed(engine::Ref* sender, engine::Widget::TouchEventType type,
                                  const char* logAs) {
    if (type != engine::Widget::TouchEventType::Ended) return std::nullopt;
    if (logAs) engine::log("%s>>>>>>>>>>>>>>>>>> click", logAs);
    // The cast is unchecked, so the sender must be a node.
    return static_cast<engine::Node*>(sender)->getTag();
}
