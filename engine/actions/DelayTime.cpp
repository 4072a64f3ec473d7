/*
 * Creates waits that the autorelease pool frees unless something retains them.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

}  // namespace engine
