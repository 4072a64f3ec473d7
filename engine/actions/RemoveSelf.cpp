/*
 * Takes the target out of its parent, with cleanup, when update() runs; without a target it does
 * nothing.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace engine
