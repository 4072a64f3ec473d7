#pragma once

#include <vector>

#include <SDL_render.h>

#include "engine/math/Color.h"
#include "engine/render/PixelRect.h"
#include "engine/render/QuadClipper.h"
#include "engine/render/detail/RedrawRegion.h"

namespace engine {

// One quad of a screen frame as the renderer projected it.
struct RecordedQuad {
    SDL_Texture* texture = nullptr;  // nullptr: a solid quad
    SDL_Vertex corners[4]{};         // in screen pixels
    float maxTexel = 0;
    bool pixelExact = false;  // shows its texels one to a pixel (may be sampled nearest)
    ClipBox clip;             // the box it is clipped to
};

// What every frame is drawn over: when it changes, the whole screen is drawn again.
struct FrameGround {
    Color4B clear;
    PixelRect shown;  // the projected rect; the bars around it are black
    PixelSize screen;
    bool operator==(const FrameGround&) const = default;
};

// The screen's frames kept as the quads they are made of: the frame being built and the one
// the screen shows. Closing a frame says which pixels differ between the two: a pixel that
// no changed quad covers is covered by the same quads, in the same order, in both frames, so
// it is already right on the screen.
class FrameRecord {
public:
    void begin(const FrameGround& ground);
    bool isOpen() const { return open_; }
    // The next quad of the frame being built, to be filled in.
    RecordedQuad& add() { return building_.emplace_back(); }

    // Ends the frame being built, which becomes the frame shown (quads()), and says what must
    // be drawn for the screen to show it: nothing, some rectangles, or the whole screen.
    RedrawRegion close();
    const FrameGround& ground() const { return shownGround_; }
    const std::vector<RecordedQuad>& quads() const { return shown_; }

    // The screen's pixels no longer show the last frame (a new window surface, a picture
    // read back from a screen that keeps nothing): the next frame is drawn whole.
    void redrawWhole() { whole_ = true; }
    // The screen shows the last frame but its pixels cannot be drawn over (a swapped back
    // buffer is undefined): a frame that changes anything is drawn whole.
    void dropKeptPixels() { kept_ = false; }
    // The texture was drawn into: the quads that show it have changed.
    void textureChanged(SDL_Texture* texture);
    // The texture is gone, and another one may come at its address: if the screen shows it,
    // the next frame is drawn whole.
    void textureGone(SDL_Texture* texture);

private:
    bool changed(const RecordedQuad& before, const RecordedQuad& now) const;
    bool isChangedTexture(SDL_Texture* texture) const;
    void addDifferences(RedrawRegion& region) const;

    bool open_ = false;
    bool whole_ = true;
    bool kept_ = false;
    FrameGround buildingGround_, shownGround_;
    std::vector<RecordedQuad> building_, shown_;
    std::vector<SDL_Texture*> changedTextures_;  // since the last frame; a few at most
};

// The pixels a quad can touch: its corners' box, one pixel wider all round (the rasteriser's
// rounding), inside its clip box.
PixelRect pixelsTouchedBy(const RecordedQuad& quad);

}  // namespace engine
