#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

enum class ResolutionPolicy {
    FixedHeight,  // visible height = design height; the width follows the screen's aspect
    ShowAll,      // visible = design size, letterboxed or pillarboxed
};

// The screen: a resizable window with an accelerated renderer, or a headless frame drawn by
// the software renderer (or the OpenGL one, to compare). It keeps the renderer's projection in step
// with the frame size, the design resolution and the size locked by the running scene.
class View {
public:
    // Bits per pixel of each kind in a window's surface.
    struct SurfaceBits {
        int red, green, blue, alpha, depth, stencil;
    };
    // Asks for these bits in the surface of the windows created from now on (an OpenGL
    // renderer's; others do not use them).
    static void requestSurfaceBits(const SurfaceBits& bits);
    static std::unique_ptr<View> createWindow(const std::string& title, int w, int h,
                                              bool fullscreen);
    static std::unique_ptr<View> createHeadless(int w, int h,
                                                RenderBackend backend = RenderBackend::Software);
    ~View();

    bool isHeadless() const { return window_ == nullptr; }
    Size frameSize() const { return frame_; }
    // Headless: a new frame; window: call after a resize event.
    void setFrameSize(int w, int h);

    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size designResolutionSize() const { return design_; }
    // What a scene built now sees.
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {0, 0}; }

    // The running scene keeps `size`; a later resize letterboxes or pillarboxes it.
    void lockVisibleSize(Size size);
    // The design rect shown and the pixel rect it fills.
    Rect projectionDesignRect() const;
    PixelRect projectionPixelRect() const;
    // Sets the renderer's projection to the two rects above (after drawing into a target).
    void applyProjection();

    // Window pixel (origin top-left) to world (origin bottom-left, y up) of the running scene.
    Vec2 pixelToWorld(int px, int py) const;

    Renderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    void toggleFullscreen();
    bool isFullscreen() const;

private:
    View(SDL_Window* window, std::unique_ptr<Renderer> renderer, int w, int h);

    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    Size frame_;
    Size design_{960, 540};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    std::optional<Size> locked_;
};

}  // namespace engine
