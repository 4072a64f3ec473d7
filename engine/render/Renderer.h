#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PixelRect.h"
#include "engine/render/QuadClipper.h"
#include "engine/render/QuadTexture.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class FrameRecord;
class RedrawRegion;
class RenderTarget;
class Texture;
class WindowSubBuffer;
struct RecordedQuad;

// Draws quads in world design units (origin bottom-left, y up) over SDL_Renderer. Every quad
// is clipped to the projected rect and the target on the CPU (QuadClipper says why), then
// consecutive quads of one texture go out in a single SDL_RenderGeometry call.
class Renderer {
public:
    // Accelerated renderer for the window, or SDL's software renderer when there is none.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    // Headless: SDL's software or OpenGL renderer drawing into an off-screen frame of w x h
    // pixels. nullptr (and a log line) when the backend cannot be had.
    static std::unique_ptr<Renderer> createHeadless(int w, int h, RenderBackend backend);
    static std::unique_ptr<Renderer> createSoftware(int w, int h) {
        return createHeadless(w, h, RenderBackend::Software);
    }
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    bool isSoftware() const { return software_; }
    // Pixel size of the screen (window or headless frame).
    PixelSize outputSize() const;
    // Headless only: a new frame size; textures stay valid.
    bool resizeFrame(int w, int h);

    // Maps the visible design rect onto a pixel rect of the current target; drawing outside
    // that rect is clipped (the letterbox or pillarbox bars stay black).
    void setProjection(const Rect& designRect, const PixelRect& pixelRect);
    const Rect& projectionDesignRect() const { return designRect_; }
    const PixelRect& projectionPixelRect() const { return pixelRect_; }
    // How many pixels one design unit covers on the screen now (upright).
    float pixelsPerUnit() const { return scaleY_; }

    // Clears the whole target black and the projected rect to `clear` (done by the next
    // flush, before what was queued meanwhile).
    void beginFrame(Color4B clear);
    // corners: bl, br, tr, tl in world units; texRectPx: part of the texture in its design units
    // (pixels of the 1x set), origin top-left.
    void drawQuad(Texture* tex, const Vec2 corners[4], const Rect& texRectPx, Color4B color,
                  bool flipX = false, bool flipY = false);
    // The same with the picture's side worked out beforehand (QuadTexture::of).
    void drawQuad(const QuadTexture& source, const Vec2 corners[4], Color4B color);
    void drawSolidQuad(const Vec2 corners[4], Color4B color);
    // Sends the queued batch.
    void flush();
    // The frame begun on the screen is complete: draws it (see setRedrawsChangesOnly).
    void endFrame();
    // Shows the screen's frame in the window; where only changes are redrawn, nothing when
    // the frame changed nothing.
    void present();

    // A frame to the screen is then kept as the quads it is made of, and drawn at endFrame()
    // only where it differs from the frame before: nothing when nothing changed, the changed
    // rectangles where the screen keeps its pixels (a headless frame, a window whose back
    // buffer is never swapped), else the whole screen. Where OpenGL runs on the CPU, a small
    // moving thing then costs a small part of a frame.
    void setRedrawsChangesOnly(bool on);
    bool redrawsChangesOnly() const { return record_ != nullptr; }
    // The next frame is drawn whole (the window was uncovered, or a picture is to be read).
    void redrawWhole();
    // Pixels of the screen the last endFrame() drew (while only changes are redrawn).
    long long pixelsRedrawnLastFrame() const { return pixelsRedrawn_; }

    // Off: frames are built (projected and batched) but nothing reaches SDL, so the cost of
    // the scene graph can be measured apart from drawing.
    void setOutputEnabled(bool on) { outputEnabled_ = on; }
    bool isOutputEnabled() const { return outputEnabled_; }

    // nullptr = the screen. The projection is kept; set one for the target if it differs.
    void setTarget(RenderTarget* target);
    RenderTarget* target() const { return target_; }

    // What the current target holds now: call after drawing and before present() (an
    // accelerated back buffer is undefined after presenting).
    bool readPixels(PixelBuffer& out);
    // The same as a PNG.
    bool saveScreenshot(const std::string& pngPath);
    // SDL_RenderGeometry calls since the last beginFrame.
    int drawCallsLastFrame() const { return drawCalls_; }

private:
    friend class Texture;
    Renderer(SDL_Renderer* renderer, bool software, SDL_Surface* surface, SDL_Window* hidden);
    static std::unique_ptr<Renderer> createOpenGLHeadless(int w, int h);
    // The quad as target pixels: corners (world units) projected, with colour and texture
    // coordinates.
    void project(const Vec2 corners[4], const Vec2 uv[4], Color4B color, SDL_Vertex out[4]) const;
    // Projects the corners (world units) to target pixels and queues the quad. `texels`: the
    // width and height in texels the quad shows (0 for an untextured quad).
    void queue(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], float maxTexel,
               Vec2 texels, Color4B color);
    void applyClip();
    // Clears the whole target black and the projected rect to `clear`.
    void clearTarget(Color4B clear);
    void useScaleMode(SDL_Texture* texture, bool nearest);
    // Drawing only what changed: the recorded frame's quads where `region` needs them.
    void drawRecorded(const RedrawRegion& region);
    void batchRecorded(const RecordedQuad& quad);
    void presentChanges();
    void forgetTexture(Texture* texture);

    SDL_Renderer* renderer_;
    bool software_;
    SDL_Surface* surface_;          // headless software: the renderer's own (unused) surface
    SDL_Window* hiddenWindow_;      // headless OpenGL: the window that holds the context
    SDL_Texture* frame_ = nullptr;  // headless: the frame everything is drawn into
    RenderTarget* target_ = nullptr;

    Rect designRect_{0, 0, 1, 1};
    PixelRect pixelRect_{0, 0, 1, 1};
    float scaleX_ = 1, scaleY_ = 1;
    float pixelLeft_ = 0, pixelBottom_ = 1;  // of pixelRect_, where the design rect's origin lands
    ClipBox clipBox_;                        // pixelRect_ within the current target
    bool shownCoversTarget_ = true;

    std::optional<Color4B> pendingClear_;  // asked for by beginFrame, done by the next flush
    SDL_Texture* batchTexture_ = nullptr;
    // Every quad of the batch shows its texels one to a pixel, upright and on whole pixels:
    // then nearest sampling gives the very pixels linear sampling would, at a fraction of
    // the cost on a software OpenGL (Mesa's llvmpipe).
    bool batchPixelExact_ = true;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    bool outputEnabled_ = true;
    std::unordered_set<Texture*> textures_;  // alive textures made on this renderer
    std::unique_ptr<FrameRecord> record_;    // while only changes are redrawn
    long long pixelsRedrawn_ = 0;
    std::unique_ptr<RedrawRegion> unshown_;       // drawn on the screen, not yet presented
    std::unique_ptr<WindowSubBuffer> subBuffer_;  // a window shown by copying its back buffer
};

}  // namespace engine
