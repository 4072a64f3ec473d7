/*
 * Renders SVG by running rsvg-convert and taking the PNG from its standard output. Text is first
 * put in a temporary file, so both entry points share one runner, and the surface variants decode
 * its result. A process-wide gate limits how many converters run at once.
 */
#include "tools/assetc/SvgRenderer.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/Process.h"
#include "tools/assetc/Report.h"

#include <unistd.h>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace assetc {

namespace {

// A counting gate around the external renderer, so nested build loops cannot start more
// rsvg-convert processes than --jobs.
class RenderGate {
public:
    void setLimit(int n) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A limit below 1 would block every render for good. Raising it can admit several waiters,
        // hence notify_all; lowering it does not stop renders already running.
        limit_ = n < 1 ? 1 : n;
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
        // One slot came free, so waking one waiter is enough.
        cv_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int limit_ = 1;
    int running_ = 0;
};

// One gate for the process; it admits a single render until setRenderJobs raises the limit.
RenderGate& gate() {
    static RenderGate g;
    return g;
}

std::optional<std::string> runRenderer(const std::string& svgPath, const std::string& label) {
    gate().enter();
    ProcessResult r = runProcess({"rsvg-convert", "--format=png", svgPath});
    // Each enter needs its leave, so no return may be put between them. Reporting happens after
    // the slot is free.
    gate().leave();
    if (!r.ok() || r.out.empty()) {
        std::string why = r.err.empty() ? "no output" : r.err;
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
        // If the program never started, the exit code shown is -1 and the reason comes from
        // runProcess.
        report("%s: rsvg-convert failed (exit %d): %s", label.c_str(), r.exitCode, why.c_str());
        return std::nullopt;
    }
    return std::move(r.out);
}

}  // namespace

void setRenderJobs(int jobs) { gate().setLimit(jobs); }

std::optional<std::string> renderSvgFile(const std::filesystem::path& svg) {
    return runRenderer(svg.string(), svg.string());
}

std::optional<std::string> renderSvgText(const std::string& svg) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "assetc-XXXXXX.svg").string();
    // mkstemps fills in the X's in place; 4 is the length of ".svg", which must stay at the end.
    int fd = mkstemps(tmpl.data(), 4);
    if (fd < 0) {
        report("cannot create a temporary SVG file");
        return std::nullopt;
    }
    // The descriptor only reserved a unique name; the content is written by path.
    close(fd);
    std::optional<std::string> png;
    if (writeFileAtomic(tmpl, svg)) png = runRenderer(tmpl, "generated SVG");
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing away a finished render.
    std::filesystem::remove(tmpl, ec);
    return png;
}

Surface renderSvgFileToSurface(const std::filesystem::path& svg) {
    auto png = renderSvgFile(svg);
    return png ? decodePicture(*png) : nullptr;
}

Surface renderSvgTextToSurface(const std::string& svg) {
    auto png = renderSvgText(svg);
    return png ? decodePicture(*png) : nullptr;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    // One pass over the input, so the ampersands it adds are not escaped again: "a<b" becomes
    // "a&lt;b".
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
