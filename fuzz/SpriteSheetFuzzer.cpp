// Sprite sheets (XML property lists) over a real 64 x 64 picture, and the frames they give.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "FuzzSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

std::string picture;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    picture = fuzz::scratchDir() + "/sheet.png";
    IMG_SavePNG(surface, picture.c_str());
    SDL_FreeSurface(surface);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    std::string plist = fuzz::writeScratch("sheet.plist", data, size);
    if (cache->addSpriteFramesWithFile(plist, picture)) {
        // A frame of each name the input is likely to hold.
        for (const char* name : {"a", "a.png", "frame", "0"}) {
            if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
                engine::Sprite::createWithSpriteFrame(frame);
            }
        }
    }
    cache->removeSpriteFrames();
    return 0;
}
