// assetc: compiles assets/ into the runtime asset tree, checks a tree against what the game
// needs, and draws contact sheets of a tree for people to look at.

#include "tools/assetc/AssetBuilder.h"
#include "tools/assetc/ContactSheet.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/Validator.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

namespace {

// Shown for a missing or unknown command and for malformed options; a command that lacks a needed
// option prints its own shorter message instead.
const char* const kUsage =
    "usage:\n"
    "  assetc build --src assets --out build/<preset>/assets --shift K [--jobs N]\n"
    "  assetc validate --tree DIR --required assets/required\n"
    "  assetc contact-sheet --tree DIR --out OUTDIR\n";

// Parses "--name value" pairs; false on anything else.
bool parseOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
    // Options start at 2, after the program name and the command, and are taken two words at a
    // time.
    for (int i = 2; i < argc; i += 2) {
        std::string key = argv[i];
        // The `rfind` with position 0 is a prefix test. A name at the end of the line with no
        // value after it is refused here, before `argv[i + 1]` is read.
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        // A repeated option keeps its last value. Names are not checked here, so the commands
        // simply ignore ones they do not look up.
        options[key.substr(2)] = argv[i + 1];
    }
    return true;
}

// The whole text must be a number from lo to hi: "12x" stops at the x and fails. Empty text needs
// its own test, since strtol leaves `end` on the terminator there too. `out` is written only on
// success, so a caller's default survives a refusal.
bool parseInt(const std::string& text, int lo, int hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

int runBuild(const std::map<std::string, std::string>& o) {
    assetc::BuildContext ctx;
    // The `count` tests come first because `at` throws on a missing key.
    if (!o.count("src") || !o.count("out") || !o.count("shift") ||
        !parseInt(o.at("shift"), 0, 255, ctx.shift)) {
        std::fputs("assetc build: needs --src, --out and --shift 0..255\n", stderr);
        return 2;
    }
    // `hardware_concurrency` may return 0 when the count is unknown, hence the floor of one job.
    ctx.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.count("jobs") && !parseInt(o.at("jobs"), 1, 256, ctx.jobs)) {
        std::fputs("assetc build: --jobs must be 1..256\n", stderr);
        return 2;
    }
    ctx.src = o.at("src");
    ctx.out = o.at("out");
    return assetc::buildAssets(ctx) ? 0 : 1;
}

int runValidate(const std::map<std::string, std::string>& o) {
    if (!o.count("tree") || !o.count("required")) {
        std::fputs("assetc validate: needs --tree and --required\n", stderr);
        return 2;
    }
    assetc::Requirements req;
    std::vector<std::string> problems;
    // Malformed requirement entries land in the same list as the tree's problems, so either kind
    // makes the command return 1.
    assetc::loadRequirements(o.at("required"), req, problems);
    auto found = assetc::validateTree(o.at("tree"), req);
    problems.insert(problems.end(), found.begin(), found.end());
    for (const auto& p : problems) assetc::report("validate: %s", p.c_str());
    if (!problems.empty()) {
        assetc::report("validate: %zu problem(s) in %s", problems.size(), o.at("tree").c_str());
        return 1;
    }
    assetc::report("validate: %s has everything required", o.at("tree").c_str());
    return 0;
}

int runContactSheet(const std::map<std::string, std::string>& o) {
    if (!o.count("tree") || !o.count("out")) {
        std::fputs("assetc contact-sheet: needs --tree and --out\n", stderr);
        return 2;
    }
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return assetc::writeContactSheets(o.at("tree"), o.at("out"), jobs) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (argc < 2 || !parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Loaded once here: the decoders are not safe to initialise from several threads.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::string command = argv[1];
    // Stays 2, the usage error code, when no command matches.
    int rc = 2;
    if (command == "build")
        rc = runBuild(options);
    else if (command == "validate")
        rc = runValidate(options);
    else if (command == "contact-sheet")
        rc = runContactSheet(options);
    else
        std::fputs(kUsage, stderr);
    IMG_Quit();
    return rc;
}
