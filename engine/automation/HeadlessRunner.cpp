#include "engine/automation/HeadlessRunner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/automation/Autoplay.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/FrameCapture.h"
#include "engine/automation/detail/JsonLine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
bool ending() { return Director::getInstance()->isEnding(); }

int finish() {
    traceEvent({{"ev", "exit"}});
    return 0;
}
}  // namespace

void HeadlessFrameDriver::runFrames(int count) {
    Director* director = Director::getInstance();
    for (int i = 0; i < count && !director->isEnding(); ++i) director->runFrame(false);
}

bool HeadlessFrameDriver::screenshot(const std::string& pngPath) { return captureFrame(pngPath); }

int HeadlessRunner::runControl(std::istream& in, std::ostream& out) {
    ControlSession session(driver_, trace_);
    // The first answer (a dump, a screenshot) already sees the scene the game started with.
    Director::getInstance()->applyPendingScene();
    for (std::string line; !ending() && std::getline(in, line);) {
        out << jsonLine(session.execute(line)) << '\n' << std::flush;
        if (session.quitRequested()) break;
    }
    return finish();
}

int HeadlessRunner::runSeconds(double seconds) {
    const long long frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames && !ending(); ++i) driver_.runFrames(1);
    return finish();
}

int HeadlessRunner::runUntilEnd() {
    while (!ending()) driver_.runFrames(1);
    return finish();
}

int HeadlessRunner::runAutoplay(Autoplay& player, double maxSeconds) {
    ControlSession session(driver_, trace_);
    const double start = Clock::instance().gameTime();
    nlohmann::json answer;
    while (!ending() && !session.quitRequested()) {
        if (maxSeconds > 0 && Clock::instance().gameTime() - start >= maxSeconds) {
            log("Autoplay: stopped after %.1f s of game time", maxSeconds);
            break;
        }
        if (!session.playStep(player, answer)) break;
    }
    return finish();
}

}  // namespace engine
