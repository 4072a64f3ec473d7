/*
 * Makes the target invisible when update() runs; without a target it does nothing.
 */
#include "engine/actions/Hide.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
