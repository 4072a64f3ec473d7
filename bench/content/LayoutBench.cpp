// Load cost of a big UI layout: 2,000 widgets (and the 10,000 limit) of every kind, pictures
// shared through the texture cache as a real layout's are. Registers its benchmarks only; the
// binary that holds it provides main().
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

namespace fs = std::filesystem;

// Computed on the first call and then reused, with the process id in the name so that two runs at
// the same time don't share a directory. Nothing is created here: BM_LoadLayout makes the
// directory before it writes and removes it when it ends.
fs::path benchDir() {
    static const fs::path dir =
        fs::temp_directory_path() / ("ui-bench-" + std::to_string(::getpid()));
    return dir;
}

// Fills a w by h picture with one opaque colour and saves it as a PNG under benchDir(), which has
// to exist by then.
void writePicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    IMG_SavePNG(s, (benchDir() / name).string().c_str());
    SDL_FreeSurface(s);
}

// A panel of groups; each group a picture holding buttons, pictures and labels.
std::string writeLayout(int widgets) {
    // The pictures and the font are written again on each call, because BM_LoadLayout deletes the
    // whole directory when it ends.
    writePicture("group.png", 200, 120);
    writePicture("btn.png", 60, 30);
    writePicture("btn_p.png", 60, 30);
    writePicture("digits.png", 100, 20);
    writePicture("font_0.png", 64, 64);
    // The temporary stream closes at the end of the statement, so the font is complete on disk
    // before a layout names it. Its glyphs 48 and 49 are '0' and '1', all that the "1010" labels
    // need.
    std::ofstream(benchDir() / "font.fnt")
        << "common lineHeight=16 base=13 pages=1\npage id=0 file=\"font_0.png\"\n"
           "char id=48 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9\n"
           "char id=49 x=8 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9\n";
    nlohmann::json root{
        {"type", "Panel"}, {"width", 960}, {"height", 540}, {"children", nlohmann::json::array()}};
    // The root panel is the first widget counted. For 2000, the 1999 left fill 39 groups of 50 (a
    // picture and 49 children), then a last group of 49, so 40 groups hold exactly the number
    // asked for.
    int made = 1;
    for (int g = 0; made < widgets; ++g) {
        nlohmann::json group{{"type", "ImageView"},  {"tag", 1000 + g},
                             {"x", 10 * (g % 90)},   {"y", 270},
                             {"image", "group.png"}, {"children", nlohmann::json::array()}};
        ++made;
        // Both limits matter: 49 closes a full group, and `made` cuts the last one short so that
        // the total is never passed.
        for (int i = 0; i < 49 && made < widgets; ++i, ++made) {
            nlohmann::json w{{"tag", i},        {"name", "w" + std::to_string(i)},
                             {"x", 4 * i},      {"y", 3 * i},
                             {"zOrder", i % 3}, {"opacity", 255},
                             {"scaleX", 1.0},   {"rotation", 0}};
            // The kinds take turns by index, so a full group has ten each of the first four and
            // nine panels.
            switch (i % 5) {
                case 0:
                    w.update({{"type", "Button"},
                              {"normal", "btn.png"},
                              {"pressed", "btn_p.png"},
                              {"disabled", ""}});
                    break;
                case 1:
                    w.update({{"type", "ImageView"}, {"image", "btn.png"}, {"visible", false}});
                    break;
                case 2:
                    // The strip is 100 pixels wide and a cell 10, which makes ten cells starting
                    // at '0'; "0110" uses the first two.
                    w.update({{"type", "TextAtlas"},
                              {"text", "0110"},
                              {"charMap", "digits.png"},
                              {"itemWidth", 10},
                              {"itemHeight", 20},
                              {"startChar", "0"}});
                    break;
                case 3:
                    w.update({{"type", "TextBMFont"}, {"font", "font.fnt"}, {"text", "1010"}});
                    break;
                default:
                    w.update({{"type", "Panel"},
                              {"width", 50},
                              {"height", 50},
                              {"color", {10, 20, 30}}});
                    break;
            }
            group["children"].push_back(w);
        }
        // push_back stores a copy, so the group can be added only after its children are in it.
        root["children"].push_back(group);
    }
    nlohmann::json doc{{"version", 1}, {"designWidth", 960}, {"designHeight", 540}, {"root", root}};
    std::string name = "big" + std::to_string(widgets) + ".json";
    // The widget count in the name keeps the two sizes apart. The bare name is returned, and the
    // caller's search path leads to the file.
    std::ofstream(benchDir() / name) << doc.dump(1);
    return name;
}

// Making the files and the view stays outside the timed loop. Each iteration reads the layout and
// drains the pool, so the time covers building the tree and letting it go, and trees don't pile up
// between iterations.
void BM_LoadLayout(benchmark::State& state) {
    const int widgets = int(state.range(0));
    fs::create_directories(benchDir());
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) director->setView(engine::View::createHeadless(960, 540));
    engine::FileUtils::instance().addSearchPath(benchDir().string(), true);
    const std::string file = writeLayout(widgets);
    for (auto _ : state) {
        engine::Widget* root = engine::LayoutReader::widgetFromJsonFile(file);
        benchmark::DoNotOptimize(root);
        if (!root) state.SkipWithError("layout did not load");
        engine::AutoreleasePool::instance().drain();  // the tree goes, as at the end of a frame
    }
    state.counters["widgets"] = widgets;
    // The rate multiplies the value by the iterations and divides by the time: 2000 widgets at 10
    // ms an iteration give 200,000 per second.
    state.counters["widgets_per_s"] =
        benchmark::Counter(double(widgets), benchmark::Counter::kIsIterationInvariantRate);
    director->reset();
    fs::remove_all(benchDir());
}

// Wall time also counts waiting for files, which CPU time would leave out.
BENCHMARK(BM_LoadLayout)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
