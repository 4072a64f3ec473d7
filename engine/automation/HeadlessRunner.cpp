/*
 * Runs a game without a window, for a tool's commands, a length of time, until the director ends,
 * or for an automatic player. The run methods move time through the same HeadlessFrameDriver,
 * either directly or by way of a ControlSession, and stop early once the director is ending. They
 * all leave through finish, which traces the exit and returns 0.
 */
#include "engine/automation/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include <unistd.h>

#include "engine/automation/Autoplay.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/FrameCapture.h"
#include "engine/automation/TraceRecorder.h"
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

// Resident pages of this process, in KiB; -1 where /proc is not there.
long residentKiB() {
    long pages = -1, resident = -1;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
        std::fclose(statm);
    }
    // The kernel counts in pages: with 4096-byte pages, 1000 resident pages are 4000 KiB.
    return resident < 0 ? -1 : resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

void HeadlessFrameDriver::runFrames(int count) {
    Director* director = Director::getInstance();
    // The ending is tested before each frame, so a large count stops at the frame in which the
    // game ends.
    for (int i = 0; i < count && !director->isEnding(); ++i) director->runFrame(false);
}

bool HeadlessFrameDriver::screenshot(const std::string& pngPath) { return captureFrame(pngPath); }

int HeadlessRunner::runControl(std::istream& in, std::ostream& out) {
    ControlSession session(driver_, trace_);
    // The first answer (a dump, a screenshot) already sees the scene the game started with.
    Director::getInstance()->applyPendingScene();
    session.serve(in, out, [this] { return ending(); });
    return finish();
}

int HeadlessRunner::runSeconds(double seconds) {
    // Sixty frames to the second, rounded: 2.5 s runs 150 frames.
    const long long frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames && !ending(); ++i) driver_.runFrames(1);
    return finish();
}

int HeadlessRunner::runUntilEnd() {
    while (!ending()) driver_.runFrames(1);
    return finish();
}

int HeadlessRunner::runAutoplay(Autoplay& player, double maxSeconds) {
    play(player, maxSeconds);
    return finish();
}

int HeadlessRunner::runAutoplayRounds(const std::function<std::unique_ptr<Autoplay>()>& makePlayer,
                                      int rounds, double maxSeconds) {
    // The rounds go on in one running game: nothing is reset between them, but each gets a new
    // player. A null player ends the run early.
    for (int round = 1; round <= rounds && !ending(); ++round) {
        std::unique_ptr<Autoplay> player = makePlayer();
        if (!player) break;
        play(*player, maxSeconds);
        trace_.takeEvents();  // held for an `events` command that no round sends
        log("Autoplay: round %d of %d done at %.1f s of game time; resident memory %ld KiB", round,
            rounds, Clock::instance().gameTime(), residentKiB());
    }
    return finish();
}

void HeadlessRunner::play(Autoplay& player, double maxSeconds) {
    // A session for this play alone, so a quit ends only the current round and the next starts
    // with no touch held.
    ControlSession session(driver_, trace_);
    const double start = Clock::instance().gameTime();
    // A player that joins a game already under way learns the time before its first move.
    nlohmann::json answer = {{"ok", true}, {"t", start}};
    while (!ending() && !session.quitRequested()) {
        // Zero or less means no limit. Time counts from this play's start and is checked only
        // between commands, so with a limit of 10 an "advance 60" still runs to its end.
        if (maxSeconds > 0 && Clock::instance().gameTime() - start >= maxSeconds) {
            log("Autoplay: stopped after %.1f s of game time", maxSeconds);
            break;
        }
        if (!session.playStep(player, answer)) break;
    }
}

}  // namespace engine
