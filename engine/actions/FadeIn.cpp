/*
 * Creation of the fade; FadeIn::init() supplies the end opacity of 255.
 */
#include "engine/actions/FadeIn.h"

#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

}  // namespace engine
