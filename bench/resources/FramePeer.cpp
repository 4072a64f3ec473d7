// frame_peer SECONDS FILE: the floor the game's window frames are measured against. A 960 x
// 540 window with an accelerated renderer, as the game's, drawing each frame what every
// scene at least draws, a clear and one picture over the whole window, presented at 60
// frames a second for SECONDS; each frame's work time goes to FILE as the game writes its
// own (--frame-times): "GAME_TIME_S WORK_MS", from the frame's start to the end of its present.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>

namespace {

constexpr int kWidth = 960, kHeight = 540;

// A picture with something in every pixel, made once, as a scene's backdrop is.
SDL_Texture* makeBackdrop(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y) * kWidth + x] = 0xff000000u | Uint32(x * 255 / kWidth) << 16 |
                                             Uint32(y * 255 / kHeight) << 8 | 0x60u;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

int run(double seconds, std::FILE* out) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("frame_peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_Texture* backdrop = renderer ? makeBackdrop(renderer) : nullptr;
    if (!backdrop) return 1;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 interval = frequency / 60;
    const auto frames = Uint64(seconds * 60);
    Uint64 next = SDL_GetPerformanceCounter();
    for (Uint64 frame = 0; frame < frames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const Uint64 end = SDL_GetPerformanceCounter();
        std::fprintf(out, "%.4f %.3f\n", double(frame) / 60.0,
                     double(end - start) * 1000.0 / double(frequency));
        next += interval;
        if (next > end) SDL_Delay(Uint32((next - end) * 1000 / frequency));
    }
    SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc == 3 ? std::atof(argv[1]) : 0;
    std::FILE* out = seconds > 0 ? std::fopen(argv[2], "w") : nullptr;
    if (!out) {
        std::fputs("usage: frame_peer SECONDS FILE\n", stderr);
        return 2;
    }
    int status = run(seconds, out);
    return std::fclose(out) == 0 ? status : 1;
}
