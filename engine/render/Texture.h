#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"

struct SDL_Texture;

namespace engine {

class DecodeJob;
class Image;
class Renderer;

// A picture on the renderer. Owns its SDL texture. A renderer destroys its SDL textures with
// itself, so it tells the textures still alive, which then draw nothing. A deferred picture
// knows its size at once and decodes its pixels when it is first drawn, so a headless run
// that never draws it never decodes it. Its decode may be handed to the decode worker ahead
// of the first draw; a draw that comes first takes the decode over (or waits for it).
//
// A picture drawn from a vector source comes in two sets, 1x and 2x. A 2x texture has twice
// the pixels but the same size in design units, so the sprites, frames and widgets that
// measure it (width(), height(), rectangles into it) see one size whichever set is drawn.
class Texture : public Ref {
public:
    // nullptr (and one log line) when the renderer cannot take the picture.
    static RefPtr<Texture> fromImage(Renderer& renderer, const Image& image);
    // Takes ownership of an SDL texture made on `renderer` elsewhere (render targets).
    static RefPtr<Texture> adopt(Renderer& renderer, SDL_Texture* texture, int widthPx,
                                 int heightPx);
    // The picture file at `fullPath`, whose header says widthPx x heightPx; `scale` pixels
    // per design unit.
    static RefPtr<Texture> deferred(Renderer& renderer, const std::string& fullPath, int widthPx,
                                    int heightPx, int scale = 1);

    ~Texture() override;

    // Size in design units (the pixels over the scale).
    int width() const { return width_ / scale_; }
    int height() const { return height_ / scale_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    int scale() const { return scale_; }
    // A picture of the 2x set (its pixel size must be a multiple of the scale).
    void setScale(int scale) { scale_ = scale; }
    // Decodes a deferred picture; nullptr when there is nothing to draw (it failed to decode,
    // or the renderer is gone).
    SDL_Texture* sdl() const;
    // Whether all its pixels are on the renderer.
    bool isDecoded() const { return texture_ != nullptr && !uploading_; }
    // A deferred picture whose pixels are decoded by `job` rather than from its file.
    void decodeBy(std::shared_ptr<DecodeJob> job);
    // Decoded by a job, and not all of it uploaded yet.
    bool isWaitingForDecode() const { return deferred_ && (job_ || uploading_); }
    // Waiting, and its decode is finished: uploadDecodedRows would upload some now.
    bool isReadyToUpload() const;
    // Uploads about `budgetBytes` more of a finished decode job's rows (at least one row), so
    // that a large picture goes up over several frames; returns the bytes uploaded, 0 while
    // the job is still running (or when there is none). A draw uploads what is left at once.
    size_t uploadDecodedRows(size_t budgetBytes) const;
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    friend class Renderer;
    Texture(Renderer* owner, SDL_Texture* texture, int w, int h);
    void decodeDeferred() const;
    // Makes the SDL texture for a decoded picture, its rows still to upload; false (logged)
    // when it cannot be drawn.
    bool startUpload(std::unique_ptr<Image> image) const;
    size_t uploadRows(size_t budgetBytes) const;

    Renderer* owner_;
    mutable SDL_Texture* texture_;
    mutable bool deferred_ = false;  // pixels still in the file
    mutable std::shared_ptr<DecodeJob> job_;
    mutable std::unique_ptr<Image> uploading_;  // decoded, rows from uploadedRows_ still to go
    mutable int uploadedRows_ = 0;
    int width_;   // pixels
    int height_;  // pixels
    int scale_ = 1;
    std::string path_;
};

}  // namespace engine
