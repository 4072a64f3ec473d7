#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "testsupport/HeadlessScreen.h"

namespace engine::testing {

// A headless 960 x 540 screen and a director emptied before and after every test.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        testsupport::useHeadlessScreen(960, 540);
        ASSERT_NE(director()->getView(), nullptr);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }

    // Runs n frames of 1/60 s; `frame` counts them across the test (frame 1 is the first).
    void frames(int n, bool render = false) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            director()->runFrame(render);
        }
    }

    // Draws the running scene into a picture of the whole 960 x 540 screen, on black.
    RefPtr<RenderTarget> renderScene() {
        Renderer& renderer = *director()->getRenderer();
        auto picture = RenderTarget::create(renderer, 960, 540);
        renderer.setTarget(picture.get());
        renderer.setProjection({0, 0, 960, 540}, PixelRect{0, 0, 960, 540});
        renderer.beginFrame({0, 0, 0, 255});
        director()->getRunningScene()->visit(renderer, AffineTransform::identity(), 255,
                                             Color3B::WHITE);
        renderer.flush();
        renderer.setTarget(nullptr);
        director()->getView()->applyProjection();
        return picture;
    }

    // Starts a plain scene and runs the frame that makes it enter.
    Scene* startScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        frames(1);
        frame = 0;
        return scene;
    }

    int frame = 0;
};

// Counts its destruction, so tests can see exactly when a node dies.
template <class Base>
class Watched : public Base {
public:
    ~Watched() override {
        if (destroyed) ++*destroyed;
    }
    int* destroyed = nullptr;
};

// Builds an autoreleased Watched<Base> that bumps *counter when destroyed.
template <class Base>
Watched<Base>* watched(int* counter) {
    auto* node = new Watched<Base>();
    node->init();
    node->destroyed = counter;
    node->autorelease();
    return node;
}

// Records the frame numbers at which it is called.
struct FrameLog {
    std::vector<int> frames;
    std::function<void(float)> callback(const int& frame) {
        return [this, &frame](float) { frames.push_back(frame); };
    }
};

}  // namespace engine::testing
