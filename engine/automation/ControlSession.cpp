/*
 * Turns text commands into engine calls and JSON answers. A line from serve or from an Autoplay
 * player goes through execute, which splits it, checks the arguments and calls one private method;
 * time moves only through the FrameDriver, and input goes to the director's EventDispatcher. The
 * session remembers one touch between commands, so down, move and up must come in order, and tap
 * and drag are refused while it is held.
 */
#include "engine/automation/ControlSession.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

#include <SDL_error.h>

#include "engine/automation/Application.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/automation/detail/JsonLine.h"
#include "engine/automation/detail/LimitedLine.h"
#include "engine/automation/detail/NodeDump.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
using json = nlohmann::json;

constexpr int kTouchId = 0;
constexpr double kFramesPerSecond = 60.0;
// An hour of game time per command: more is a typing error, and would hang the tool.
constexpr double kMaxSeconds = 3600.0;

json failure(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// Splits at any whitespace, so repeated blanks and a trailing carriage return vanish. A blank line
// gives an empty list, which execute must refuse before it reads the first word.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a finite number, written the C way whatever the locale. (A stream
// rather than from_chars: the browser build's C++ library has no from_chars for doubles.)
bool parseNumber(const std::string& word, double& value) {
    // The stream would accept a leading plus sign, so it is refused here.
    if (word.empty() || word[0] == '+') return false;
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    in >> value;
    // "12x" fails because the x is still there to peek at, "abc" because nothing was read. fail()
    // has to be asked first: once the number has reached the end of the word, peek itself sets the
    // fail bit.
    return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

// `count` leaves out the command's own name: "tap 480 270" is three words for a count of 2. After
// false, `out` may hold only some of the numbers.
bool parseNumbers(const std::vector<std::string>& w, size_t count, std::vector<double>& out) {
    if (w.size() != count + 1) return false;
    out.clear();
    for (size_t i = 1; i <= count; ++i) {
        double v = 0;
        if (!parseNumber(w[i], v)) return false;
        out.push_back(v);
    }
    return true;
}

// Rounds to the nearest frame: 0.01 s is 0.6 frames and becomes 1, 0.008 s is 0.48 and becomes 0.
// The result fits an int because execute limits seconds to 3600, or 216000 frames.
int framesFor(double seconds) { return static_cast<int>(std::llround(seconds * kFramesPerSecond)); }

EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }
}  // namespace

// `answer` goes in as the last result and comes out as the new one; when the player is done it is
// left as it was. A failed command still returns true, so the player gets to see the error and can
// react to it.
bool ControlSession::playStep(Autoplay& player, json& answer) {
    std::string command = player.nextCommand(answer);
    if (command.empty()) return false;
    answer = execute(command);
    if (!answer.value("ok", false)) {
        log("Autoplay: '%s' failed: %s", command.c_str(), jsonLine(answer).c_str());
    }
    return true;
}

void ControlSession::serve(std::istream& in, std::ostream& out, const std::function<bool()>& stop) {
    std::string line;
    while (!stop()) {
        // The stop condition is asked only between lines: while this read waits for input, a
        // change in it goes unnoticed.
        LineRead read = readLimitedLine(in, line, kMaxLineBytes);
        if (read == LineRead::End) break;
        json answer =
            read == LineRead::Line
                ? execute(line)
                : failure("line longer than " + std::to_string(kMaxLineBytes) + " bytes; ignored");
        // Every line read gets exactly one answer, also a blank or overlong one, so a tool can
        // pair them by order. The flush matters to a tool that waits for the answer before sending
        // more, and a quit is answered before the loop ends.
        out << jsonLine(answer) << '\n' << std::flush;
        if (quit_) break;
    }
}

// Arguments are checked before the command's method is called, and an exception thrown by the
// command becomes a failed answer, so one bad command does not end the session.
json ControlSession::execute(const std::string& line) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return failure("empty command");
    const std::string& name = w[0];
    std::vector<double> n;
    auto usage = [&name](const char* form) { return failure("usage: " + name + " " + form); };
    try {
        if (name == "advance") {
            if (!parseNumbers(w, 1, n) || n[0] < 0 || n[0] > kMaxSeconds)
                return usage("SECONDS (0 to 3600)");
            return advance(n[0]);
        }
        if (name == "frames") {
            // Comparing with floor refuses 2.5 but accepts 1e2 as 100. Infinity and NaN never get
            // here, since parseNumber turns them away, and the upper limit keeps the cast to int
            // in range.
            if (!parseNumbers(w, 1, n) || n[0] < 0 || n[0] != std::floor(n[0]) ||
                n[0] > kMaxSeconds * kFramesPerSecond)
                return usage("COUNT (a whole number, 0 to 216000)");
            return frames(static_cast<int>(n[0]));
        }
        if (name == "tap") {
            if (!parseNumbers(w, 2, n)) return usage("X Y");
            return tap({static_cast<float>(n[0]), static_cast<float>(n[1])});
        }
        if (name == "down" || name == "move" || name == "up") {
            if (!parseNumbers(w, 2, n)) return usage("X Y");
            return touch(name, {static_cast<float>(n[0]), static_cast<float>(n[1])});
        }
        if (name == "drag") {
            if (!parseNumbers(w, 5, n) || n[4] < 0 || n[4] > kMaxSeconds)
                return usage("X1 Y1 X2 Y2 SECONDS");
            return drag({static_cast<float>(n[0]), static_cast<float>(n[1])},
                        {static_cast<float>(n[2]), static_cast<float>(n[3])}, n[4]);
        }
        if (name == "key") {
            if (w.size() != 2) return usage("NAME (back, space, enter, a-z)");
            return key(w[1]);
        }
        if (name == "background" || name == "foreground" || name == "dump" || name == "events" ||
            name == "quit") {
            if (w.size() != 1) return failure(name + " takes no arguments");
            if (name == "background") leaveForBackground();
            if (name == "foreground") Application::instance().enterForeground();
            if (name == "dump") return dump();
            if (name == "events") return events();
            if (name == "quit") quit_ = true;
            return ok();
        }
        if (name == "screenshot") {
            // The path is the rest of the line, so it may hold spaces.
            std::string path = line.substr(line.find("screenshot") + 10);
            // With nothing but blanks after the command the search finds no position, and erase
            // then empties the string. In the next line "none found" plus one wraps to 0, which
            // empties it too, so both cases end in the usage answer.
            path.erase(0, path.find_first_not_of(" \t"));
            path.erase(path.find_last_not_of(" \t\r\n") + 1);
            if (path.empty()) return usage("PATH");
            // The file system would see the name cut at the NUL: another file than asked for.
            if (path.find('\0') != std::string::npos)
                return failure("screenshot: the path holds a NUL byte");
            return screenshot(path);
        }
    } catch (const std::exception& e) {
        return failure(name + " failed: " + e.what());
    }
    return failure("unknown command: " + name);
}

json ControlSession::ok() { return {{"ok", true}, {"t", Clock::instance().gameTime()}}; }

// A device delivers no touches or keys to an application in the background.
bool ControlSession::inBackground() const { return Application::instance().isInBackground(); }

// Still an ok answer, so playStep does not log input dropped in the background as a failure.
json ControlSession::dropped() {
    json answer = ok();
    answer["dropped"] = true;
    return answer;
}

// Leaving the screen ends a touch in progress as a device does: cancelled, never released.
void ControlSession::leaveForBackground() {
    // The cancel is sent before the application hears of the background, so the game can drop the
    // touch while still in front. An "up" sent after the return is then refused, as no touch is
    // down any more.
    if (touchDown_) {
        touchDown_ = false;
        dispatcher().dispatchTouchCancelled(kTouchId, toWorld(lastTouch_));
    }
    Application::instance().enterBackground();
}

// The protocol counts from the corner of the visible area, the dispatcher from the world's: with a
// visible origin of (0, 60), the point (480, 270) becomes (480, 330).
Vec2 ControlSession::toWorld(Vec2 visible) const {
    return Director::getInstance()->getVisibleOrigin() + visible;
}

json ControlSession::advance(double seconds) { return frames(framesFor(seconds)); }

// The driver may stop early when the director is ending; the answer is ok all the same, and its
// "t" tells how far time really got.
json ControlSession::frames(int count) {
    driver_.runFrames(count);
    return ok();
}

json ControlSession::touch(const std::string& phase, Vec2 at) {
    if (inBackground()) return dropped();
    // Kept for leaveForBackground, which has no position of its own to cancel the touch at.
    lastTouch_ = at;
    if (phase == "down") {
        if (touchDown_) return failure("a touch is already down; send up first");
        touchDown_ = true;
        dispatcher().dispatchTouchBegan(kTouchId, toWorld(at));
        return ok();
    }
    if (!touchDown_) return failure("no touch is down; send down first");
    if (phase == "move") {
        dispatcher().dispatchTouchMoved(kTouchId, toWorld(at));
    } else {
        // execute passes only down, move and up, so what is left here is up.
        touchDown_ = false;
        dispatcher().dispatchTouchEnded(kTouchId, toWorld(at));
    }
    return ok();
}

json ControlSession::tap(Vec2 at) {
    if (inBackground()) return dropped();
    if (touchDown_) return failure("a touch is already down; send up first");
    dispatcher().dispatchTouchBegan(kTouchId, toWorld(at));
    // One frame runs between press and release, so scene code that works per frame sees the touch
    // held. touchDown_ stays false because the touch begins and ends within this command.
    driver_.runFrames(1);
    dispatcher().dispatchTouchEnded(kTouchId, toWorld(at));
    return ok();
}

json ControlSession::drag(Vec2 from, Vec2 to, double seconds) {
    if (inBackground()) return dropped();
    if (touchDown_) return failure("a touch is already down; send up first");
    // At least one step, so a drag of 0 seconds still moves; 0.5 s gives 30 steps.
    int steps = std::max(1, framesFor(seconds));
    dispatcher().dispatchTouchBegan(kTouchId, toWorld(from));
    // Counting from 1 makes the last factor exactly 1, so the final move lands on `to` before the
    // release there. Four steps give 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= steps; ++i) {
        driver_.runFrames(1);
        float k = static_cast<float>(i) / static_cast<float>(steps);
        dispatcher().dispatchTouchMoved(kTouchId, toWorld(from + (to - from) * k));
    }
    dispatcher().dispatchTouchEnded(kTouchId, toWorld(to));
    return ok();
}

json ControlSession::key(const std::string& name) {
    EventKeyboard::KeyCode code = EventKeyboard::keyCodeFromName(name);
    // Checked before the background test, so a misspelt key is an error even when a valid one
    // would be dropped.
    if (code == EventKeyboard::KeyCode::KEY_NONE) return failure("unknown key: " + name);
    if (inBackground()) return dropped();
    // No frame runs between press and release.
    dispatcher().dispatchKeyPressed(code);
    dispatcher().dispatchKeyReleased(code);
    return ok();
}

json ControlSession::dump() {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) return failure("no scene is running");
    return {{"ok", true},
            {"scene", sceneName(scene)},
            {"tree", dumpNode(scene, director->getVisibleOrigin())}};
}

json ControlSession::events() { return {{"ok", true}, {"events", trace_.takeEvents()}}; }

json ControlSession::screenshot(const std::string& path) {
    // The reason is taken from SDL's last error, where captureFrame leaves it when the file cannot
    // be written.
    if (!driver_.screenshot(path))
        return failure("cannot write a screenshot to " + path + ": " + SDL_GetError());
    return {{"ok", true}, {"path", path}};
}

}  // namespace engine
