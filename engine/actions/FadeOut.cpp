/*
 * Creates fades to opacity 0, autoreleased, so a keeper must retain them.
 */
#include "engine/actions/FadeOut.h"

#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

}  // namespace engine
