#pragma once

namespace engine {

// Which of SDL's renderers draws a headless frame. OpenGL needs a display (Xvfb will do) for
// the context of a hidden window; it draws what a player's window would.
enum class RenderBackend { Software, OpenGL };

}  // namespace engine
