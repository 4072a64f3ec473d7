#pragma once

namespace engine {

// The phases of a touch: the dispatcher's touch events and the widgets' touch listeners
// both speak in these.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
