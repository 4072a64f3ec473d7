#pragma once

#include <memory>

#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class RedrawRegion;

// Shows a window's frame by copying rectangles of its OpenGL back buffer to the window
// (GLX_MESA_copy_sub_buffer) instead of swapping. The back buffer is never swapped, so it
// keeps its pixels from frame to frame and a frame need draw and copy only what changed.
// Taken only where OpenGL draws on the CPU (Mesa's llvmpipe or softpipe under X11): there the
// pixels are the cost, and a swap does not wait for the display either.
class WindowSubBuffer {
public:
    // nullptr where the window's renderer is not such an OpenGL.
    static std::unique_ptr<WindowSubBuffer> find(SDL_Window* window, SDL_Renderer* renderer);

    // Carries out the renderer's queued drawing and copies the region to the window.
    void show(const RedrawRegion& region, PixelSize screen);

private:
    WindowSubBuffer(SDL_Renderer* renderer, void* display, unsigned long drawable, void* copy)
        : renderer_(renderer), display_(display), drawable_(drawable), copy_(copy) {}
    void copy(int x, int y, int w, int h) const;

    SDL_Renderer* renderer_;
    void* display_;           // the X display
    unsigned long drawable_;  // the X window
    void* copy_;              // glXCopySubBufferMESA
};

}  // namespace engine
