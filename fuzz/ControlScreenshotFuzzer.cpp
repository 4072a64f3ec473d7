// The control line with screenshots written for real, as a tool's session has them: lines
// (some too long) through the session's reader, screenshots named by the input but kept in
// the scratch folder, where a fifo, a symbolic link, a folder and an older picture wait
// under names an input may pick. Every answer is one JSON object; the fifo, the link and
// the file the link points at are never written through, and no temporary file stays.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "FuzzSupport.h"
#include "engine/automation/Application.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/FrameCapture.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kVictim = "victim.txt";
constexpr const char* kVictimText = "not a picture";

// Few frames per command; screenshots only under the scratch folder, by a short name made
// of the input's letters, so that inputs meet the waiting files often.
class ScratchDriver : public engine::FrameDriver {
public:
    void runFrames(int count) override {
        for (int i = 0; i < std::min(count, 3); ++i)
            engine::Director::getInstance()->runFrame(false);
    }
    bool screenshot(const std::string& path) override {
        static const char* const kNames[] = {"fifo.png", "link.png", "folder.png", "old.png",
                                             "new.png",  kVictim,    ".hidden"};
        size_t pick = 0;
        for (unsigned char c : path) pick = pick * 31 + c;
        return engine::captureFrame(fuzz::scratchDir() + "/" +
                                    kNames[pick % (sizeof kNames / sizeof *kNames)]);
    }
};

void prepareTargets() {
    fuzz::emptyScratch();
    const std::string& dir = fuzz::scratchDir();
    ::mkfifo((dir + "/fifo.png").c_str(), 0644);
    std::ofstream(dir + "/" + kVictim) << kVictimText;
    fs::create_symlink(dir + "/" + kVictim, dir + "/link.png");
    fs::create_directory(dir + "/folder.png");
    std::ofstream(dir + "/old.png") << "an older picture";
}

void checkTargets() {
    const std::string& dir = fuzz::scratchDir();
    std::error_code error;
    if (fs::symlink_status(dir + "/fifo.png", error).type() != fs::file_type::fifo)
        __builtin_trap();
    if (!fs::is_symlink(dir + "/link.png", error)) __builtin_trap();
    if (!fs::is_directory(dir + "/folder.png", error)) __builtin_trap();
    std::ifstream victim(dir + "/" + kVictim);
    std::string text((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>());
    // The victim may be replaced whole by a screenshot under its own name, never half.
    if (text != kVictimText && !text.starts_with("\x89PNG")) __builtin_trap();
    for (const auto& entry : fs::directory_iterator(dir, error))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) __builtin_trap();
}

engine::Scene* sceneWithAPicture() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->addChild(engine::Sprite::create());
    scene->addChild(layer);
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::TraceRecorder trace;
    prepareTargets();
    ScratchDriver driver;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(sceneWithAPicture());
    director->applyPendingScene();
    engine::ControlSession session(driver, trace);
    // A line of the input that starts with '*' stands for one over the session's limit.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string input;
    int lines = 0;
    for (std::istringstream split(text); lines < 12 && std::getline(split, input); ++lines) {
        std::istringstream in(input.starts_with("*")
                                  ? std::string(engine::ControlSession::kMaxLineBytes + 1, 'x')
                                  : input);
        std::ostringstream out;
        session.serve(in, out, [] { return false; });
        std::istringstream answers(out.str());
        for (std::string answer; std::getline(answers, answer);) {
            nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
            if (!parsed.is_object() || !parsed.contains("ok")) __builtin_trap();
        }
        if (session.quitRequested()) break;
    }
    checkTargets();
    trace.takeEvents();
    engine::Application::instance().enterForeground();
    director->reset();
    return 0;
}
