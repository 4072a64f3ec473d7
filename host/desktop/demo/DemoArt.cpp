/*
 * Paints a shape pixel by pixel into an SDL surface, turns that into a texture and wraps the
 * texture in a sprite. makeSprite asks paint for the surface, and paint asks inside about each
 * pixel, so a picture is one flat colour on a transparent ground. With no renderer, or when SDL
 * cannot make the surface or the texture, makeSprite falls back to a plain Sprite::create().
 */
#include "host/desktop/demo/DemoArt.h"

#include <cmath>

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace demo {

namespace {
bool inside(Shape shape, float x, float y) {  // x, y in -1..1
    switch (shape) {
        case Shape::Disc:
            return x * x + y * y <= 1;
        case Shape::Box:
            return std::fabs(x) <= 0.9f && std::fabs(y) <= 0.9f;
        case Shape::Star: {
            float r = std::sqrt(x * x + y * y);
            float a = std::atan2(y, x);
            // The allowed radius swings between 0.1 and 1 five times a turn: at angle 0 it is 0.55
            // + 0.45 = 1, a tip; at 36 degrees it is 0.55 - 0.45 = 0.1, a notch.
            return r <= 0.55f + 0.45f * std::cos(5 * a);
        }
    }
    return false;
}

const char* nameOf(Shape shape) {
    switch (shape) {
        case Shape::Disc:
            return "disc";
        case Shape::Box:
            return "box";
        case Shape::Star:
            return "star";
    }
    return "shape";
}

SDL_Surface* paint(Shape shape, engine::Color4B color, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const Uint32 fill = SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a);
    const Uint32 clear = SDL_MapRGBA(s->format, 0, 0, 0, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the middle of the pixel, which keeps the picture symmetric: with size 64, x
            // = 0 gives -0.984 and x = 63 gives 0.984.
            float fx = (2.0f * static_cast<float>(x) + 1) / static_cast<float>(size) - 1;
            float fy = (2.0f * static_cast<float>(y) + 1) / static_cast<float>(size) - 1;
            // The pitch counts bytes and may include padding, so a row is pitch / 4 pixels long,
            // not size.
            pixels[y * (s->pitch / 4) + x] = inside(shape, fx, fy) ? fill : clear;
        }
    }
    return s;
}
}  // namespace

engine::Sprite* makeSprite(Shape shape, engine::Color4B color, int size) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return engine::Sprite::create();
    SDL_Surface* surface = paint(shape, color, size);
    SDL_Texture* sdl = surface ? SDL_CreateTextureFromSurface(renderer->sdl(), surface) : nullptr;
    // The texture has its own copy of the pixels, so the surface can go whether or not the texture
    // was made.
    if (surface) SDL_FreeSurface(surface);
    if (!sdl) return engine::Sprite::create();
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    engine::RefPtr<engine::Texture> texture = engine::Texture::adopt(*renderer, sdl, size, size);
    texture->setPath(std::string("demo:") + nameOf(shape));
    return engine::Sprite::createWithTexture(texture.get());
}

}  // namespace demo
