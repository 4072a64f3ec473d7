/*
 * Sets up the view that benchmarks draw into, ends their frames, and makes the sprite pictures
 * they load. The director holds the view, while a file-level variable remembers which track it was
 * made for, so that useTrack replaces it only on a change. A caller selects a track with useTrack
 * before passing the same one to finishFrame, and calls releaseTracks once drawing is over.
 */
#include "BenchTracks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>

#include "SpriteWorkload.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"

namespace bench {

namespace {
std::optional<Track> current;

std::unique_ptr<engine::View> makeView(Track track) {
    if (track == Track::Software) return engine::View::createHeadless(960, 540);
    // SDL reads the hint when it creates a renderer, so it has to be set before the window is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    return engine::View::createWindow("Lumafield bench", 960, 540, false);
}

// The hint is only a preference and SDL may fall back to another driver, so the renderer is asked
// for its name. The prefix test also accepts names such as opengles2.
bool rendererIsOpenGL(engine::View& view) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(view.renderer().sdl(), &info) == 0 &&
           std::string(info.name).starts_with("opengl");
}
}  // namespace

const char* trackName(Track track) { return track == Track::Software ? "software" : "opengl"; }

std::vector<Track> availableTracks() {
    std::vector<Track> tracks{Track::Software};
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "dummy")) {
        std::fprintf(stderr, "OpenGL track skipped: no display (run under xvfb-run)\n");
        return tracks;
    }
    // A trial window, closed again when this function returns; useTrack makes its own.
    auto view = makeView(Track::OpenGL);
    if (view && rendererIsOpenGL(*view))
        tracks.push_back(Track::OpenGL);
    else
        std::fprintf(stderr, "OpenGL track skipped: no OpenGL renderer (%s)\n", SDL_GetError());
    return tracks;
}

engine::View& useTrack(Track track) {
    auto* director = engine::Director::getInstance();
    // The track alone is not enough: the director may have lost its view since the last call.
    if (current != track || !director->getView()) {
        director->setView(nullptr);
        auto view = makeView(track);
        if (!view) {
            std::fprintf(stderr, "cannot make the %s view\n", trackName(track));
            std::exit(1);
        }
        // The design size equals the view's size, so one world unit is one pixel, as the bare
        // loop's corners assume.
        view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
        director->setView(std::move(view));
        current = track;
    }
    return *director->getView();
}

void finishFrame(Track track) {
    SDL_Renderer* renderer = engine::Director::getInstance()->getRenderer()->sdl();
    SDL_RenderFlush(renderer);
    if (track == Track::Software) return;
    SDL_RenderPresent(renderer);
    using Finish = void (*)();
    // Looked up once, on the first OpenGL frame, because SDL needs a current GL context for it. If
    // the lookup fails, the wait is left out.
    static const auto glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (glFinish) glFinish();
}

void releaseTracks() {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setView(nullptr);
    current.reset();
}

namespace {

// A square picture with soft alpha edges, written to a temporary file.
std::string writeSpritePicture(int side) {
    std::string file = (std::filesystem::temp_directory_path() /
                        ("lumafield-bench-sprite-" + std::to_string(side) + ".png"))
                           .string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    // For side 64 the step is 2, so red runs from 80 to 206 and green from 200 down to 74, within
    // a byte.
    const float half = float(side) / 2, step = 128.f / float(side);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half) / half;
            uint8_t* p = row + 4 * x;
            p[0] = uint8_t(80 + step * float(x)), p[1] = uint8_t(200 - step * float(y)), p[2] = 160;
            // Halfway out, d = 0.5 gives 255 * 0.75, stored as 191. The corners lie beyond d = 1,
            // where the formula would go negative and not fit a byte, hence the 0.
            p[3] = uint8_t(d >= 1 ? 0 : 255 * (1 - d * d));
        }
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
}

}  // namespace

const std::string& spritePicturePath() {
    static const std::string path = writeSpritePicture(int(2 * kHalf));
    return path;
}

const std::string& smallSpritePicturePath() {
    static const std::string path = writeSpritePicture(int(2 * kSmallHalf));
    return path;
}

}  // namespace bench
