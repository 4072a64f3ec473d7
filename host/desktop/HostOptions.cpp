/*
 * Turns argv into a HostOptions in two stages. A loop takes the arguments from left to right,
 * converting and range-checking values as it goes; rules about which flags go together are checked
 * only after it, so the order of the flags does not matter to them. The first fault stops the
 * parse with a message, and whatever was stored before it stays in the caller's object. The usage
 * text repeats flags and defaults by hand, so a new flag has to be added in both places.
 */
#include "host/desktop/HostOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/base/Clock.h"

namespace {

// Succeeds only when the number fills the whole text: "12" gives 12, while "", " 12", "+12" and
// "12px" fail. A failure can still have written to value ("12px" leaves 12 there), so callers must
// go by the result.
template <typename T>
bool parseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "1280x720": both sides 1 to 16384 pixels.
bool parseWindow(const std::string& text, int& w, int& h) {
    // The split is at the first x: "1280x720" gives "1280" and "720". In "1280x720x2" the second
    // part is "720x2", which parseWhole refuses.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) return false;
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// "de", "FR" or "es_ES": the language, lower case, without the region.
bool parseLanguage(const std::string& text, std::string& code) {
    // Without a separator find_first_of returns npos and substr keeps the whole text, so "de"
    // stays "de" and "es_ES" becomes "es". An empty text then fails the length test.
    code = text.substr(0, text.find_first_of("-_"));
    if (code.size() < 2 || code.size() > 3) return false;
    for (char& c : code) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // isalpha is undefined for such values.
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

}  // namespace

// --help and --version only set their fields; parsing goes on, so a bad flag after them, or a
// forbidden combination, still makes the call fail.
bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error) {
    // The renderer field starts as Software, so its value cannot tell the default from an explicit
    // "--renderer software". This records that the flag was given, for the check after the loop.
    bool rendererChosen = false;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument as the flag's value and advances the loop's own i, so the value
        // is not read as a flag in turn. It is taken whatever it looks like: "--trace --headless"
        // sets tracePath to "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--control") {
            o.control = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--trace") {
            if (!value(o.tracePath)) return false;
        } else if (flag == "--frame-times") {
            if (!value(o.frameTimesPath)) return false;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (flag == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (flag == "--host-config") {
            if (!value(o.hostConfigPath)) return false;
        } else if (flag == "--promo-base") {
            if (!value(o.promoBase)) return false;
        } else if (flag == "--lang") {
            if (!value(v)) return false;
            if (!parseLanguage(v, o.language)) {
                error = "--lang wants a language code such as de, fr or es, not " + v;
                return false;
            }
        } else if (flag == "--scene") {
            if (!value(o.scene)) return false;
        } else if (flag == "--window") {
            if (!value(v)) return false;
            if (!parseWindow(v, o.width, o.height)) {
                error = "--window wants WIDTHxHEIGHT (1 to 16384 each), not " + v;
                return false;
            }
        } else if (flag == "--renderer") {
            if (!value(v)) return false;
            if (v != "software" && v != "opengl") {
                error = "--renderer wants software or opengl, not " + v;
                return false;
            }
            o.renderer =
                v == "opengl" ? engine::RenderBackend::OpenGL : engine::RenderBackend::Software;
            rendererChosen = true;
        } else if (flag == "--clock") {
            if (!value(v)) return false;
            int64_t epoch = 0;
            // The upper bound comes from Clock, but the message and its number are typed out, so a
            // change to kLatestEpoch has to be repeated there.
            if (!parseWhole(v, epoch) || epoch < 0 || epoch > engine::Clock::kLatestEpoch) {
                error =
                    "--clock wants seconds since 1970, 0 to 253402300799 (the end of 9999), "
                    "not " +
                    v;
                return false;
            }
            // The field is optional so that "--clock 0", a valid start, differs from no --clock at
            // all.
            o.clockEpoch = epoch;
        } else if (flag == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            // from_chars also accepts "nan" and "inf" for a double. NaN would pass both range
            // comparisons, as each is false for it, so isfinite has to catch it.
            if (!parseWhole(v, s) || !std::isfinite(s) || s < 0 || s > 1e8) {
                error = "--seconds wants a number of seconds (0 to 100000000), not " + v;
                return false;
            }
            o.seconds = s;
        } else if (flag == "--rounds") {
            if (!value(v)) return false;
            if (!parseWhole(v, o.rounds) || o.rounds < 1 || o.rounds > 100000) {
                error = "--rounds wants a count of plays (1 to 100000), not " + v;
                return false;
            }
        } else {
            error = "unknown option " + flag;
            return false;
        }
    }
    if (o.control && !o.headless) {
        error = "--control needs --headless";
        return false;
    }
    if (!o.frameTimesPath.empty() && o.headless) {
        error = "--frame-times needs a window (headless frames run on the virtual clock)";
        return false;
    }
    if (rendererChosen && !o.headless) {
        error = "--renderer needs --headless (a window uses the accelerated renderer)";
        return false;
    }
    if (o.control && o.autoplay) {
        error = "--control and --autoplay exclude each other";
        return false;
    }
    // Only a count above 1 needs the pair; "--rounds 1" equals the default and passes in a window
    // too.
    if (o.rounds > 1 && !(o.headless && o.autoplay)) {
        error = "--rounds needs --headless --autoplay";
        return false;
    }
    return true;
}

// A raw string prints as typed, with its columns and a final line break. A closing parenthesis
// directly followed by a double quote would end it early, so the text must not contain that pair.
std::string hostUsage() {
    return R"(usage: lumafield [options]

Playing:
  --fullscreen        start full screen (F11 switches between window and full screen)
  --window WxH        window size in pixels (default 960x540)
  --data-dir DIR      keep progress and settings in DIR, for example one folder per
                      child (default: the per-user data directory)
  --lang CODE         speak and caption in this language for this run (en, de, fr, es),
                      over the grown-ups' corner's choice and the system's language
  --version           the game's version and its asset tree's
  --help              this text

Testing and tools:
  --headless          no window: virtual clock, software drawing only for screenshots
  --control           (headless) read commands from stdin, answer JSON lines on stdout
  --autoplay          the game plays itself through synthetic input
  --trace FILE        write trace events as JSON lines to FILE
  --frame-times FILE  (window) write each frame's game time and work time in ms to FILE
  --seconds S         stop after S seconds of game time (headless without --control
                      or --autoplay otherwise runs until the game ends itself)
  --rounds N          (headless --autoplay) play N times in this one process, logging the
                      resident memory after each play
  --scene NAME        start in the named scene
  --clock EPOCH       fix the wall clock's start (seconds since 1970)
  --host-config FILE  JSON answers of the host: openDay, pkgType, showAgreement,
                      missing (method names), quitOnBack
  --promo-base URL    base address of the cross-promotion server
  --renderer NAME     (headless) software (default) or opengl, which needs a display
                      such as Xvfb; both draw the same pictures
  --assets DIR        asset tree (default: assets next to the binary, else
                      ../share/lumafield/assets from it)

Control commands: advance S, frames N, tap X Y, down X Y, move X Y, up X Y,
drag X1 Y1 X2 Y2 S, key NAME, background, foreground, dump, events,
screenshot PATH, quit. Coordinates: design units, origin bottom-left.
)";
}
