/*
 * Opens the drawing surface, windowed or headless, and maps design units to frame pixels. The
 * shared state is the frame size, the design size with its policy, and an optional locked size.
 * Setters that change one of these end in applyProjection, which works out both rectangles afresh
 * and hands them to the renderer. pixelToWorld inverts the same two rectangles, so a pointer
 * position lands on what was drawn there.
 */
#include "engine/render/View.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

void View::requestSurfaceBits(const SurfaceBits& bits) {
    // SDL reads the GL attributes when a window is created, so these calls do nothing for one
    // already open.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
}

std::unique_ptr<View> View::createWindow(const std::string& title, int w, int h, bool fullscreen) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("View: no video: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log("View: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer = Renderer::createForWindow(window);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The renderer's output is in real pixels and can differ from the w and h asked for, as it
    // does on a full-screen desktop.
    PixelSize size = renderer->outputSize();
    return std::unique_ptr<View>(new View(window, std::move(renderer), size.w, size.h));
}

std::unique_ptr<View> View::createHeadless(int w, int h, RenderBackend backend) {
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(w, h, backend);
    if (!renderer) return nullptr;
    return std::unique_ptr<View>(new View(nullptr, std::move(renderer), w, h));
}

View::View(SDL_Window* window, std::unique_ptr<Renderer> renderer, int w, int h)
    : window_(window), renderer_(std::move(renderer)), frame_(float(w), float(h)) {
    applyProjection();
}

View::~View() {
    // The renderer draws into the window, so it goes first; left to member destruction, it would
    // outlive the window.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void View::setFrameSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (isHeadless()) renderer_->resizeFrame(w, h);
    frame_ = Size(float(w), float(h));
    applyProjection();
}

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (w <= 0 || h <= 0) return;
    design_ = Size(w, h);
    policy_ = policy;
    applyProjection();
}

Size View::visibleSize() const {
    if (policy_ == ResolutionPolicy::ShowAll || frame_.height <= 0) return design_;
    // A 960x540 design on a 1024x768 frame shows 540 * 1024 / 768 = 720 units across.
    return {design_.height * frame_.width / frame_.height, design_.height};
}

void View::lockVisibleSize(Size size) {
    // Once set, this size replaces visibleSize in the projection, and a later
    // setDesignResolutionSize does not clear it.
    locked_ = size;
    applyProjection();
}

Rect View::projectionDesignRect() const {
    return Rect(visibleOrigin(), locked_ ? *locked_ : visibleSize());
}

PixelRect View::projectionPixelRect() const {
    // The shown rect keeps its aspect: as large as the frame allows, centred.
    Size shown = projectionDesignRect().size;
    if (shown.width <= 0 || shown.height <= 0) return {0, 0, int(frame_.width), int(frame_.height)};
    // The smaller ratio fits both sides: 720x540 units in a 1920x1080 frame give min(2.67, 2) = 2,
    // so 1440x1080 pixels with bars of 240 left and right.
    float scale = std::min(frame_.width / shown.width, frame_.height / shown.height);
    int w = int(std::lround(shown.width * scale)), h = int(std::lround(shown.height * scale));
    int fw = int(frame_.width), fh = int(frame_.height);
    return {(fw - w) / 2, (fh - h) / 2, w, h};
}

void View::applyProjection() {
    renderer_->setProjection(projectionDesignRect(), projectionPixelRect());
}

Vec2 View::pixelToWorld(int px, int py) const {
    Rect design = projectionDesignRect();
    PixelRect pixels = projectionPixelRect();
    if (pixels.w <= 0 || pixels.h <= 0) return design.origin;
    // Pixel y grows downwards, so the height is measured up from the rect's bottom edge. Pixels on
    // the bars are not clamped and give positions outside the design rect.
    return {
        design.origin.x + float(px - pixels.x) * design.size.width / float(pixels.w),
        design.origin.y + float(pixels.y + pixels.h - py) * design.size.height / float(pixels.h)};
}

void View::toggleFullscreen() {
    if (!window_) return;
    Uint32 to = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, to) != 0) {
        log("View: cannot switch full screen: %s", SDL_GetError());
        return;
    }
    PixelSize size = renderer_->outputSize();
    setFrameSize(size.w, size.h);
}

bool View::isFullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

}  // namespace engine
