/*
 * Paces the game by the browser's repaint. A tick drains SDL's queue first, then either moves the
 * autoplay one step or turns the real time since the last tick into whole game frames for
 * runFrames. Page commands go through the same session as the autoplay, with this object as its
 * frame driver, so framesRun_ counts frames from both routes. A lastTickMs_ of 0 means there is no
 * earlier tick to measure from, and holdFrames_ caps the count while files are awaited.
 */
#include "host/web/WebRunner.h"

#include <emscripten/emscripten.h>

#include <SDL.h>

#include <algorithm>

#include "engine/automation/Application.h"
#include "engine/automation/Autoplay.h"
#include "engine/automation/FrameCapture.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using engine::Director;

namespace {
// After a long stall (a hidden tab, a slow load) the game goes on from where it was instead
// of racing through the missed time.
constexpr int kMostFramesPerTick = 4;
}  // namespace

// session_ is handed trace_, so trace_ must stay declared before it in the class.
WebRunner::WebRunner(engine::View& view) : view_(view), input_(view), session_(*this, trace_) {}

void WebRunner::start(bool driven) {
    driven_ = driven;
    // The first 0 follows the browser's animation frames; the second lets the call return to its
    // caller.
    emscripten_set_main_loop_arg(&WebRunner::tickThunk, this, 0, 0);
}

void WebRunner::tickThunk(void* self) { static_cast<WebRunner*>(self)->tick(); }

void WebRunner::tick() {
    if (driven_ && !player_) return;
    pumpEvents();
    if (player_) {
        if (!session_.playStep(*player_, answer_)) player_.reset();
        // The first ordinary tick after the autoplay then counts one step, not the whole time it
        // played.
        lastTickMs_ = 0;
        return;
    }
    const double now = emscripten_get_now();
    const double step = Director::getInstance()->getAnimationInterval();
    dueSeconds_ += lastTickMs_ == 0 ? step : (now - lastTickMs_) / 1000.0;
    lastTickMs_ = now;
    // Rounded, so a screen refreshing at the game's own rate runs one frame each time despite
    // the browser's jitter; what is left over, either way, goes to the next time.
    int frames = static_cast<int>(dueSeconds_ / step + 0.5);
    if (frames > kMostFramesPerTick) {
        frames = kMostFramesPerTick;
        // Drops the missed time: a one-second stall makes 60 frames due, 4 run, and the
        // subtraction below leaves nothing.
        dueSeconds_ = frames * step;
    }
    if (holding() && framesRun_ + frames > holdFrames_) {
        // With 100 frames run, a limit of 102 and 4 due, 2 run. The floor of 0 covers a count
        // already past the limit.
        frames = static_cast<int>(std::max(0L, holdFrames_ - framesRun_));
        dueSeconds_ = 0;
    }
    if (frames == 0) return;
    // May go below zero after rounding up: at half a step per tick, one tick runs a frame and
    // leaves minus half, and the next sums to 0 and runs none.
    dueSeconds_ -= frames * step;
    runFrames(frames);
}

void WebRunner::runFrames(int count) {
    Director* director = Director::getInstance();
    framesRun_ += count;
    for (int i = 0; i < count; ++i) director->runFrame(i == count - 1);
    if (director->isAnimating()) view_.renderer().present();
}

bool WebRunner::screenshot(const std::string& pngPath) {
    bool saved = engine::captureFrame(pngPath);
    view_.renderer().present();
    return saved;
}

std::string WebRunner::control(const std::string& line) {
    // A driven page's ticks return before reading events, so they are read here.
    pumpEvents();
    // Text from the game may hold broken UTF-8: replaced, never thrown over.
    return session_.execute(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebRunner::back() {
    // This key does not pass through SDL, so heldBack() cannot stop it.
    if (holding()) return;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

void WebRunner::startAutoplay(std::unique_ptr<engine::Autoplay> player) {
    player_ = std::move(player);
    answer_ = nlohmann::json();
}

void WebRunner::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void WebRunner::holdForFiles(double seconds) {
    const double step = Director::getInstance()->getAnimationInterval();
    // Counted from the frames already run and cut down to a whole frame: 2.51 seconds at 60 a
    // second is 150 frames.
    holdFrames_ = framesRun_ + static_cast<long>(seconds / step);
}

void WebRunner::arrived() {
    holdFrames_ = -1;
    lastTickMs_ = 0;  // time goes on from where it stopped
}

bool WebRunner::heldBack(const SDL_Event& event) const {
    if (!holding()) return false;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

void WebRunner::handle(const SDL_Event& event) {
    // Held input is dropped, not queued, so taps made while waiting do not arrive later.
    if (heldBack(event) || input_.handle(event)) return;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine::PixelSize size = view_.renderer().outputSize();
        view_.setFrameSize(size.w, size.h);
    }
}

void WebRunner::setVisible(bool visible) {
    auto& application = engine::Application::instance();
    if (visible) {
        application.enterForeground();
        // Keeps the hidden time from becoming due.
        lastTickMs_ = 0;
    } else {
        application.enterBackground();
    }
}
