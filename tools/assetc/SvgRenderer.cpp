/*
 * Renders SVGs to PNG bytes by running rsvg-convert and taking what it prints. Files and generated
 * text both end in runRenderer, which passes through one gate shared by the whole process, so the
 * limit holds across threads. Until setRenderJobs raises that limit, renders run one at a time. A
 * pair is two runs, the second sized from the PNG header of the first; text goes through a
 * temporary file that is removed afterwards.
 */
#include "tools/assetc/SvgRenderer.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/Process.h"
#include "tools/assetc/Report.h"

#include <unistd.h>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace assetc {

namespace {

// A counting gate around the external renderer, so nested build loops cannot start more
// rsvg-convert processes than --jobs.
class RenderGate {
public:
    void setLimit(int n) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A limit of 0 would leave enter() waiting forever, so anything below 1 becomes 1.
        // Lowering the limit stops no running process; newcomers just wait until the count falls
        // below it.
        limit_ = n < 1 ? 1 : n;
        // A higher limit can free several waiters at once, so all are woken; leave() frees a
        // single slot and wakes one.
        cv_.notify_all();
    }
    void enter() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return running_ < limit_; });
        ++running_;
    }
    void leave() {
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        cv_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int limit_ = 1;
    int running_ = 0;
};

RenderGate& gate() {
    // Built on first use, which the language makes thread-safe, and shared by every caller.
    static RenderGate g;
    return g;
}

// The label is what error messages show, so a generated SVG is not reported under its temporary
// file name.
std::optional<std::string> runRenderer(const std::string& svgPath, const std::string& label,
                                       std::vector<std::string> sizeArgs = {}) {
    std::vector<std::string> args = {"rsvg-convert", "--format=png"};
    args.insert(args.end(), sizeArgs.begin(), sizeArgs.end());
    args.push_back(svgPath);
    // The slot is held only while the process runs; building arguments, reporting and decoding
    // happen outside it.
    gate().enter();
    ProcessResult r = runProcess(args);
    gate().leave();
    // Empty output counts as a failure even with exit status 0, so callers never get an empty PNG
    // string.
    if (!r.ok() || r.out.empty()) {
        std::string why = r.err.empty() ? "no output" : r.err;
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
        report("%s: rsvg-convert failed (exit %d): %s", label.c_str(), r.exitCode, why.c_str());
        return std::nullopt;
    }
    // The move is needed because out is a member of r; returning it plainly would copy the whole
    // picture.
    return std::move(r.out);
}

// Width and height from a PNG's header (bytes 16 to 23, big-endian).
bool pngSize(const std::string& png, int& w, int& h) {
    if (png.size() < 24) return false;
    auto word = [&png](size_t at) {
        uint32_t v = 0;
        // The unsigned cast keeps bytes of 0x80 and above from being sign-extended into the higher
        // bits. Bytes 00 00 01 2C give 1 * 256 + 44 = 300.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    w = int(word(16));
    h = int(word(20));
    return w > 0 && h > 0;
}

}  // namespace

std::optional<PicturePair> renderSvgFilePair(const std::filesystem::path& svg) {
    // The 1x render goes first because its real pixel size decides the 2x size. If an SVG 10.5
    // wide comes out as 11 pixels, the second run is asked for 22, where doubling the SVG's own
    // width would give 21.
    auto once = renderSvgFile(svg);
    int w = 0, h = 0;
    if (!once || !pngSize(*once, w, h)) return std::nullopt;
    // Width and height both given, so a fractional SVG size still comes out exactly doubled.
    auto twice =
        runRenderer(svg.string(), svg.string(),
                    {"--width=" + std::to_string(2 * w), "--height=" + std::to_string(2 * h)});
    if (!twice) return std::nullopt;
    return PicturePair{std::move(*once), std::move(*twice)};
}

void setRenderJobs(int jobs) { gate().setLimit(jobs); }

std::optional<std::string> renderSvgFile(const std::filesystem::path& svg) {
    return runRenderer(svg.string(), svg.string());
}

std::optional<std::string> renderSvgText(const std::string& svg) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "assetc-XXXXXX.svg").string();
    // mkstemps replaces the X's in place, so tmpl then holds the real name; 4 is the length of the
    // ".svg" it must leave alone.
    int fd = mkstemps(tmpl.data(), 4);
    if (fd < 0) {
        report("cannot create a temporary SVG file");
        return std::nullopt;
    }
    // The file was created only to reserve a unique name; the text is written through the path, so
    // the descriptor is not needed.
    close(fd);
    std::optional<std::string> png;
    if (writeFileAtomic(tmpl, svg)) png = runRenderer(tmpl, "generated SVG");
    // Removal runs whether or not the render worked, and the error code keeps a failed removal
    // from throwing away a finished picture.
    std::error_code ec;
    std::filesystem::remove(tmpl, ec);
    return png;
}

Surface renderSvgTextToSurface(const std::string& svg) {
    auto png = renderSvgText(svg);
    // Null stands for both a failed render and output that does not decode.
    return png ? decodePicture(*png) : nullptr;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    // Going byte by byte suits UTF-8, whose multi-byte sequences never contain these ASCII
    // characters. Text that is already escaped gets escaped again, so call this once, on raw text.
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace assetc
