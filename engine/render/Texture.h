#pragma once

#include <string>

#include "engine/base/Ref.h"

struct SDL_Texture;

namespace engine {

class Image;
class Renderer;

// A picture on the renderer. Owns its SDL texture. A renderer destroys its SDL textures with
// itself, so it tells the textures still alive, which then draw nothing. A deferred picture
// knows its size at once and decodes its pixels when it is first drawn, so a headless run
// that never draws it never decodes it.
class Texture : public Ref {
public:
    // nullptr (and one log line) when the renderer cannot take the picture.
    static RefPtr<Texture> fromImage(Renderer& renderer, const Image& image);
    // Takes ownership of an SDL texture made on `renderer` elsewhere (render targets).
    static RefPtr<Texture> adopt(Renderer& renderer, SDL_Texture* texture, int widthPx,
                                 int heightPx);
    // The picture file at `fullPath`, whose header says widthPx x heightPx.
    static RefPtr<Texture> deferred(Renderer& renderer, const std::string& fullPath, int widthPx,
                                    int heightPx);

    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Decodes a deferred picture; nullptr when there is nothing to draw (it failed to decode,
    // or the renderer is gone).
    SDL_Texture* sdl() const;
    bool isDecoded() const { return texture_ != nullptr; }
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

private:
    friend class Renderer;
    Texture(Renderer* owner, SDL_Texture* texture, int w, int h)
        : owner_(owner), texture_(texture), width_(w), height_(h) {}
    void decodeDeferred() const;

    Renderer* owner_;
    mutable SDL_Texture* texture_;
    mutable bool deferred_ = false;  // pixels still in the file
    int width_;
    int height_;
    std::string path_;
};

}  // namespace engine
