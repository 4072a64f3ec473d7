// sdl_peer: the floor resource_run measures the game against, a trivial SDL program.
//   sdl_peer control     answers each line of standard input with one JSON line, as the
//                        game's control protocol does, and ends at "quit"
//   sdl_peer window S    a 960 x 540 window with an accelerated renderer, cleared and
//                        presented at 60 frames a second for S seconds
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <SDL.h>

namespace {

int control() {
    if (SDL_Init(0) != 0) return 1;
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << "{\"ok\":true}" << std::endl;
        if (line == "quit") break;
    }
    SDL_Quit();
    return 0;
}

int window(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("sdl_peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 540,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (!renderer) return 1;
    const Uint64 start = SDL_GetTicks64();
    const auto end = start + Uint64(seconds * 1000);
    for (Uint64 frame = 0; SDL_GetTicks64() < end; ++frame) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint64 due = start + frame * 1000 / 60;
        const Uint64 now = SDL_GetTicks64();
        if (due > now) SDL_Delay(Uint32(due - now));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "control") == 0) return control();
    if (argc == 3 && std::strcmp(argv[1], "window") == 0) return window(std::atof(argv[2]));
    std::fputs("usage: sdl_peer control | sdl_peer window SECONDS\n", stderr);
    return 2;
}
