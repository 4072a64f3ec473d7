// The renderer's screen frames drawn only where they changed.
#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/FrameRecord.h"
#include "engine/render/detail/RedrawRegion.h"
#include "engine/render/detail/WindowSubBuffer.h"

namespace engine {

namespace {

bool overlaps(const PixelRect& a, const PixelRect& b) { return intersection(a, b).w > 0; }

}  // namespace

void Renderer::setRedrawsChangesOnly(bool on) {
    // Asking for the mode already in force must not replace the record or the region still waiting
    // to be shown.
    if (on == redrawsChangesOnly()) return;
    flush();
    if (on) {
        record_ = std::make_unique<FrameRecord>();
        // Made and dropped together with the record, so code that has checked record_ uses
        // unshown_ without a check of its own.
        unshown_ = std::make_unique<RedrawRegion>();
    } else {
        record_.reset();
        unshown_.reset();
    }
}

void Renderer::redrawWhole() {
    if (record_) record_->redrawWhole();
}

void Renderer::endFrame() {
    flush();
    // A frame ended while a render target is set stays open in the record.
    if (!record_ || !record_->isOpen() || target_) return;
    RedrawRegion region = record_->close();
    drawRecorded(region);
    // Regions add up until the next present, so several frames ended in between are all shown by
    // it.
    unshown_->addRegion(region);
}

void Renderer::drawRecorded(const RedrawRegion& region) {
    pixelsRedrawn_ = 0;
    if (region.isEmpty()) return;
    if (!outputEnabled_) {
        // Without this the next frame would be compared with one that was never drawn, and its
        // unchanged parts would be left out.
        record_->redrawWhole();  // nothing reached the screen
        return;
    }
    const std::vector<RecordedQuad>& quads = record_->quads();
    const Color4B clear = record_->ground().clear;
    if (region.isWhole()) {
        const PixelSize screen = outputSize();
        // Widened before multiplying, so the product is not worked out in int.
        pixelsRedrawn_ = (long long)screen.w * screen.h;
        clearTarget(clear);
        for (const RecordedQuad& quad : quads) batchRecorded(quad);
        flush();
        return;
    }
    // Each rectangle is cleared and drawn again with every quad that reaches into it, clipped
    // to it: the same pixels a whole frame gives there.
    for (const PixelRect& rect : region.rects()) {
        const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
        pixelsRedrawn_ += (long long)rect.w * rect.h;
        SDL_RenderSetClipRect(renderer_, &area);
        // The fill must replace the old pixels even when the clear colour is not opaque; blending
        // comes back for the quads.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Quads keep their recorded order, so those that overlap are painted over each other as in
        // a whole frame.
        for (const RecordedQuad& quad : quads)
            if (overlaps(pixelsTouchedBy(quad), rect)) batchRecorded(quad);
        // The batch must go out while this rectangle's clip is still set, before the next one
        // moves it.
        flush();
    }
    // Puts back the clip of the projection, which the rectangles replaced.
    applyClip();
}

void Renderer::batchRecorded(const RecordedQuad& quad) {
    if (quad.texture != batchTexture_) flush();
    batchTexture_ = quad.texture;
    // One quad that is not pixel exact makes the whole batch count as not exact.
    batchPixelExact_ = batchPixelExact_ && quad.pixelExact;
    QuadClipper::append(quad.corners, quad.maxTexel, quad.clip, vertices_, indices_);
}

void Renderer::presentChanges() {
    // A caller that presents without ending the frame gets it ended here.
    if (record_->isOpen()) endFrame();
    flush();
    if (unshown_->isEmpty() || !outputEnabled_) return;
    if (subBuffer_) {
        subBuffer_->show(*unshown_, outputSize());
    } else {
        SDL_RenderPresent(renderer_);
        // A window's back buffer holds nothing certain after a swap; a headless frame stays.
        if (!frame_) record_->dropKeptPixels();
    }
    unshown_->clear();
}

void Renderer::forgetTexture(Texture* texture) {
    textures_.erase(texture);
    // Called before the SDL texture is destroyed. A later texture may get the same address, and
    // the record must not take it for this one. A picture not yet decoded has no SDL texture to
    // forget.
    if (record_ && texture->texture_) record_->textureGone(texture->texture_);
}

}  // namespace engine
