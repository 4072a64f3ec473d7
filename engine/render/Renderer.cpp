#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QuadClipper.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/FrameRecord.h"
#include "engine/render/detail/RedrawRegion.h"
#include "engine/render/detail/WholeQuad.h"
#include "engine/render/detail/WindowSubBuffer.h"

namespace engine {

namespace {

// The quad (bl, br, tr, tl in pixels, y down) is upright, on whole pixels, and as many pixels
// wide and high as the texels it shows.
bool showsTexelsOneToAPixel(const SDL_Vertex quad[4], Vec2 texels) {
    const SDL_FPoint &bl = quad[0].position, &br = quad[1].position, &tr = quad[2].position,
                     &tl = quad[3].position;
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    return texels.x > 0 && same(bl.x, tl.x) && same(br.x, tr.x) && same(bl.y, br.y) &&
           same(tl.y, tr.y) && isNearlyWhole(tl.x) && isNearlyWhole(tl.y) &&
           same(std::abs(br.x - bl.x), texels.x) && same(std::abs(bl.y - tl.y), texels.y);
}

}  // namespace

namespace {

constexpr SDL_PixelFormatEnum kFrameFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Rect sdlRect(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// Asks SDL about the renderer it actually made, since createForWindow may have fallen back; a
// failed query counts as not software.
bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        log("Renderer: no accelerated renderer (%s); using the software one", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("Renderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> result(
        new Renderer(renderer, isSoftwareRenderer(renderer), nullptr, nullptr));
    result->subBuffer_ = WindowSubBuffer::find(window, renderer);
#ifndef __EMSCRIPTEN__
    // A window shows frames in real time: one that moves a small thing redraws that thing.
    // (The page's canvas can be cleared behind the game's back, by a size set again or a
    // context lost; there every frame is drawn whole.)
    result->setRedrawsChangesOnly(true);
#endif
    return result;
}

std::unique_ptr<Renderer> Renderer::createHeadless(int w, int h, RenderBackend backend) {
    if (backend == RenderBackend::OpenGL) return createOpenGLHeadless(w, h);
    // The renderer needs a surface of its own, but draws into a frame texture instead, so
    // that the frame can change size while every texture made on the renderer stays valid.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFrameFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("Renderer: cannot create the software renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here the Renderer owns both the SDL renderer and the surface, so when resizeFrame fails
    // its destructor frees them.
    std::unique_ptr<Renderer> result(new Renderer(renderer, true, surface, nullptr));
    if (!result->resizeFrame(w, h)) return nullptr;
    return result;
}

std::unique_ptr<Renderer> Renderer::createOpenGLHeadless(int w, int h) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Renderer: no video for OpenGL: %s", SDL_GetError());
        return nullptr;
    }
    // Stays -1 when no driver is called opengl. SDL_CreateRenderer would take -1 as leave to pick
    // any driver, so that case must not reach it.
    int driver = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl")
            driver = i;
    }
    // The window only holds the context; the frame is a target texture of any size.
    SDL_Window* window = driver < 0 ? nullptr
                                    : SDL_CreateWindow("lumafield", 0, 0, 16, 16,
                                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, driver,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!renderer) {
        log("Renderer: no OpenGL renderer: %s",
            driver < 0 ? "SDL has no opengl driver" : SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<Renderer> result(new Renderer(renderer, false, nullptr, window));
    if (!result->resizeFrame(w, h)) return nullptr;
    return result;
}

Renderer::Renderer(SDL_Renderer* renderer, bool software, SDL_Surface* surface, SDL_Window* hidden)
    : renderer_(renderer), software_(software), surface_(surface), hiddenWindow_(hidden) {
    vertices_.reserve(4 * 1024);
    indices_.reserve(6 * 1024);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    PixelSize size = outputSize();
    setProjection(Rect(0, 0, float(size.w), float(size.h)), PixelRect{0, 0, size.w, size.h});
}

Renderer::~Renderer() {
    // SDL frees every texture of the renderer with it; the survivors must not free theirs.
    for (Texture* texture : textures_) {
        texture->texture_ = nullptr;
        // Without an owner, ~Texture does not reach back into textures_, and a deferred picture no
        // longer tries to decode.
        texture->owner_ = nullptr;
    }
    // The order matters: the frame belongs to the renderer, and the renderer draws on the surface
    // or window, so those go last.
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (hiddenWindow_) SDL_DestroyWindow(hiddenWindow_);
}

PixelSize Renderer::outputSize() const {
    PixelSize size;
    if (frame_)
        SDL_QueryTexture(frame_, nullptr, nullptr, &size.w, &size.h);
    else
        SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
}

bool Renderer::resizeFrame(int w, int h) {
    if (!surface_ && !hiddenWindow_) return false;
    SDL_Texture* frame = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET,
                                           std::max(w, 1), std::max(h, 1));
    if (!frame) {
        log("Renderer: cannot make a %d x %d frame: %s", w, h, SDL_GetError());
        return false;
    }
    flush();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = frame;
    if (record_) record_->redrawWhole();
    if (!target_) SDL_SetRenderTarget(renderer_, frame_);
    applyClip();
    return true;
}

void Renderer::setProjection(const Rect& designRect, const PixelRect& pixelRect) {
    flush();
    designRect_ = designRect;
    pixelRect_ = pixelRect;
    scaleX_ = designRect.size.width > 0 ? float(pixelRect.w) / designRect.size.width : 1;
    scaleY_ = designRect.size.height > 0 ? float(pixelRect.h) / designRect.size.height : 1;
    pixelLeft_ = float(pixelRect.x);
    pixelBottom_ = float(pixelRect.y + pixelRect.h);
    applyClip();
}

// Queued draws are carried out first: SDL applies a texture's mode when it draws, not when
// the draw was asked for. A picture keeps its mode frame to frame, so that is rare.
void Renderer::useScaleMode(SDL_Texture* texture, bool nearest) {
    const SDL_ScaleMode wanted = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
}

void Renderer::applyClip() {
    PixelSize size = target_ ? PixelSize{target_->width(), target_->height()} : outputSize();
    SDL_Rect whole{0, 0, size.w, size.h}, shown{};
    SDL_Rect projected = sdlRect(pixelRect_);
    if (!SDL_IntersectRect(&whole, &projected, &shown)) shown = SDL_Rect{0, 0, 0, 0};
    clipBox_ = {float(shown.x), float(shown.y), float(shown.x + shown.w), float(shown.y + shown.h)};
    shownCoversTarget_ = SDL_RectEquals(&whole, &shown);
    SDL_RenderSetClipRect(renderer_, shownCoversTarget_ ? nullptr : &shown);
}

void Renderer::beginFrame(Color4B clear) {
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    if (record_ && !target_) {
        record_->begin({clear, pixelRect_, outputSize()});
        return;
    }
    // The clear goes out with the frame's first drawing (flush() clears first), so that the
    // target's pixels are fresh in the caches when the quads land on them instead of pushed
    // out by the walk of the scene in between. Every way to the target passes through flush().
    if (outputEnabled_) pendingClear_ = clear;
}

void Renderer::clearTarget(Color4B clear) {
    // One clear of the whole target (SDL's clear ignores the clip rect) unless bars around
    // the shown rect must stay black while the rect has a colour of its own.
    constexpr Color4B kBars{0, 0, 0, 255};
    bool bars = !shownCoversTarget_ && !(clear == kBars);
    Color4B whole = bars ? kBars : clear;
    SDL_SetRenderDrawColor(renderer_, whole.r, whole.g, whole.b, whole.a);
    SDL_RenderClear(renderer_);
    if (!bars) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_Rect projected = sdlRect(pixelRect_);
    SDL_RenderFillRect(renderer_, &projected);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::drawQuad(Texture* tex, const Vec2 corners[4], const Rect& texRectPx, Color4B color,
                        bool flipX, bool flipY) {
    drawQuad(QuadTexture::of(tex, texRectPx, flipX, flipY), corners, color);
}

void Renderer::drawQuad(const QuadTexture& source, const Vec2 corners[4], Color4B color) {
    // A texture whose renderer is gone has nothing left to draw.
    SDL_Texture* texture = source.texture ? source.texture->sdl() : nullptr;
    if (!texture) return;
    queue(texture, corners, source.uv, source.maxTexel, source.texels, color);
}

void Renderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    const Vec2 uv[4] = {};
    queue(nullptr, corners, uv, 0, {0, 0}, color);
}

void Renderer::project(const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                       SDL_Vertex out[4]) const {
    const SDL_Color c{color.r, color.g, color.b, color.a};
    // Copies, so that writing the vertices' floats does not make the compiler read these
    // again for every corner.
    const float originX = designRect_.origin.x, originY = designRect_.origin.y;
    const float left = pixelLeft_, bottom = pixelBottom_, scaleX = scaleX_, scaleY = scaleY_;
    // Design space grows upwards, pixels downwards.
    for (int i = 0; i < 4; ++i)
        out[i] = SDL_Vertex{
            {left + (corners[i].x - originX) * scaleX, bottom - (corners[i].y - originY) * scaleY},
            c,
            {uv[i].x, uv[i].y}};
}

void Renderer::queue(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], float maxTexel,
                     Vec2 texels, Color4B color) {
    if (record_ && record_->isOpen() && !target_) {
        RecordedQuad& kept = record_->add();
        kept.texture = texture;
        project(corners, uv, color, kept.corners);
        kept.maxTexel = maxTexel;
        kept.pixelExact = showsTexelsOneToAPixel(kept.corners, texels);
        kept.clip = clipBox_;
        return;
    }
    if (texture != batchTexture_) flush();
    batchTexture_ = texture;
    // Written in place: the clipper keeps them there unless the quad must be cut.
    const size_t at = vertices_.size();
    vertices_.resize(at + 4);
    SDL_Vertex* quad = &vertices_[at];
    project(corners, uv, color, quad);
    if (batchPixelExact_) batchPixelExact_ = showsTexelsOneToAPixel(quad, texels);
    if (goesThroughWhole(quad, maxTexel, clipBox_))
        appendWholeQuadIndices(int(at), indices_);
    else
        QuadClipper::appendLast(maxTexel, clipBox_, vertices_, indices_);
}

void Renderer::flush() {
    if (pendingClear_) {
        const Color4B clear = *pendingClear_;
        pendingClear_.reset();
        clearTarget(clear);
    }
    const bool exact = batchPixelExact_;
    batchPixelExact_ = true;
    if (vertices_.empty()) return;
    if (batchTexture_ && outputEnabled_) useScaleMode(batchTexture_, exact);
    if (outputEnabled_ &&
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size())) != 0)
        log("Renderer: drawing failed: %s", SDL_GetError());
    drawCalls_ += outputEnabled_;
    vertices_.clear();
    indices_.clear();
}

void Renderer::present() {
    if (record_) {
        presentChanges();
        return;
    }
    flush();
    if (outputEnabled_) SDL_RenderPresent(renderer_);
}

void Renderer::setTarget(RenderTarget* target) {
    flush();
    target_ = target;
    // What it is drawn into now changes every quad of the screen that shows it.
    if (record_ && target) record_->textureChanged(target->texture()->sdl());
    SDL_SetRenderTarget(renderer_, target ? target->texture()->sdl() : frame_);
    // SDL drops the clip rect when the target changes.
    applyClip();
}

bool Renderer::readPixels(PixelBuffer& out) {
    if (record_ && record_->isOpen() && !target_) endFrame();
    flush();
    PixelSize size = target_ ? PixelSize{target_->width(), target_->height()} : outputSize();
    out.width = size.w;
    out.height = size.h;
    out.rgba.resize(size_t(size.w) * size_t(size.h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             size.w * 4) == 0)
        return true;
    log("Renderer: cannot read the pixels back: %s", SDL_GetError());
    return false;
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    PixelBuffer shot;
    // Set beforehand because readPixels returns only a bool; when it fails, writeFastPng is
    // skipped and this text is what gets reported.
    std::string error = "cannot read the pixels";
    if (readPixels(shot) && writeFastPng(pngPath, shot, error)) return true;
    log("Renderer: cannot save the screenshot %s: %s", pngPath.c_str(), error.c_str());
    SDL_SetError("%s", error.c_str());  // for callers that report SDL's last error
    return false;
}

}  // namespace engine
