// The control protocol's command lines, a few to an input, against a running scene with a
// button; every answer must be one JSON object with "ok".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/automation/Application.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/FrameCapture.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

// Frames are capped so an "advance 3600" costs a few frames, and pictures are drawn but
// written nowhere: a fuzz input must not choose files to write.
class CappedDriver : public engine::FrameDriver {
public:
    void runFrames(int count) override {
        for (int i = 0; i < std::min(count, 5); ++i)
            engine::Director::getInstance()->runFrame(false);
    }
    bool screenshot(const std::string&) override { return engine::captureFrame("/dev/null"); }
};

engine::Scene* sceneWithAButton() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    engine::Button* button = engine::Button::create();
    button->setContentSize({200, 100});
    button->setPosition({480, 270});
    button->addTouchEventListener([](engine::Ref*, engine::Widget::TouchEventType) {});
    layer->addChild(button);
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
    CappedDriver driver;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(sceneWithAButton());
    director->applyPendingScene();
    engine::ControlSession session(driver, trace);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    int count = 0;
    for (std::string line; count < 16 && std::getline(lines, line); ++count) {
        nlohmann::json answer = session.execute(line);
        if (!answer.is_object() || !answer.contains("ok")) __builtin_trap();
        if (session.quitRequested()) break;
    }
    trace.takeEvents();
    engine::Application::instance().enterForeground();
    director->reset();
    return 0;
}
