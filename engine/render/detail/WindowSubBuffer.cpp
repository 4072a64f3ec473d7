/*
 * Settles once, in find(), whether a window can be shown by partial copies, and afterwards makes
 * those copies. find() checks SDL's renderer, the window system, the GL entry points and the
 * driver in turn, giving nullptr at the first that does not fit; the handles it gathered on the
 * way are what show() and copy() work with. Built without X11, find() gives nullptr at once.
 */
#include "engine/render/detail/WindowSubBuffer.h"

#include <cstring>
#include <string>

#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#endif

#include "engine/base/Log.h"
#include "engine/render/detail/RedrawRegion.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

bool isCpuRasteriser(const char* name) {
    // A substring match, since Mesa puts further text after the driver's name. A null name counts
    // as no match.
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

}  // namespace

std::unique_ptr<WindowSubBuffer> WindowSubBuffer::find(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")
        return nullptr;
    SDL_SysWMinfo wm;
    // SDL reads this version to know the struct's layout, so it must be set before the call below.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    // The renderer's context is current: SDL made it so when it created the renderer.
    using GetString = const unsigned char* (*)(unsigned);
    using QueryExtensions = const char* (*)(Display*, int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto extensions =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    void* copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    if (!getString || !extensions || !copy) return nullptr;
    const char* rasteriser = reinterpret_cast<const char*>(getString(kGlRenderer));
    const char* glx = extensions(wm.info.x11.display, DefaultScreen(wm.info.x11.display));
    // GLX may hand out a non-null pointer even for a function it does not support, so only the
    // extension string settles it.
    if (!isCpuRasteriser(rasteriser) || !glx || !std::strstr(glx, "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    log("Renderer: %s draws the window; only its changed parts are drawn and shown", rasteriser);
    return std::unique_ptr<WindowSubBuffer>(
        new WindowSubBuffer(renderer, wm.info.x11.display, wm.info.x11.window, copy));
#else
    (void)window;
    (void)renderer;
    return nullptr;
#endif
}

void WindowSubBuffer::show(const RedrawRegion& region, PixelSize screen) {
    // SDL batches its drawing; without the flush, the copy could miss what is still queued.
    SDL_RenderFlush(renderer_);
    // A whole region lists no rectangles, so the loop below would copy nothing for it.
    if (region.isWhole()) {
        copy(0, 0, screen.w, screen.h);
        return;
    }
    // GLX counts rows from the bottom.
    for (const PixelRect& r : region.rects()) copy(r.x, screen.h - r.y - r.h, r.w, r.h);
}

void WindowSubBuffer::copy(int x, int y, int w, int h) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    using CopySubBuffer = void (*)(Display*, Window, int, int, int, int);
    reinterpret_cast<CopySubBuffer>(copy_)(static_cast<Display*>(display_), drawable_, x, y, w, h);
#else
    (void)x;
    (void)y;
    (void)w;
    (void)h;
#endif
}

}  // namespace engine
