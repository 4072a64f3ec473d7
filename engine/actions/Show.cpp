/*
 * Makes the target visible when updated, whatever the time passed, and does nothing without a
 * target.
 */
#include "engine/actions/Show.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
