// Bitmap fonts (text BMFont): the reader and its page, then a line of text laid out with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "FuzzSupport.h"
#include "engine/ui/BMFont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    // The page the hand-made seed names, and the real fonts' pages beside the input.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(surface, (fuzz::scratchDir() + "/page.png").c_str());
    SDL_FreeSurface(surface);
    if (const char* assets = std::getenv("LUMAFIELD_ASSETS")) {
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(assets) + "/fonts", error))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(
                    entry.path(),
                    std::filesystem::path(fuzz::scratchDir()) / entry.path().filename(), error);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fnt = fuzz::writeScratch("font.fnt", data, size);
    if (engine::BMFont* font = engine::BMFont::load(fnt))
        font->layoutText("Lumafield 0123\n\xe4\xb8\xad AV");
    engine::BMFont::purgeCache();
    return 0;
}
