/*
 * Hides a visible target and shows a hidden one on each update, so two updates cancel out; without
 * a target nothing happens.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

}  // namespace engine
