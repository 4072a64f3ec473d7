// The engine's ways of drawing, each drawn by SDL's software renderer and by its OpenGL one
// at three screen shapes and compared: a wide background and sprites rotated, scaled and
// flipped half off every edge, an armature, particles, and a page turn and a tiles-off
// transition half way. OpenGL needs a display: locally the test skips without one, CI
// insists (LUMAFIELD_REQUIRE_OPENGL).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <SDL_image.h>

#include "PictureDifference.h"
#include "TestPictures.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/transitions/TransitionPageTurn.h"
#include "engine/transitions/TransitionTurnOffTiles.h"

namespace engine {
namespace {

constexpr int64_t kEpoch = 1767268800;  // the tiles fall in an order drawn from the clock

// Art with detail everywhere, so a texel taken from the wrong place shows: bands of colour,
// a grid of dark lines and a soft transparent rim.
Color4B detailed(int x, int y, int w, int h) {
    float u = float(x) / float(w), v = float(y) / float(h);
    bool line = x % 32 < 3 || y % 32 < 3;
    float rim = std::min({u, v, 1 - u, 1 - v}) * 10;
    return {uint8_t(line ? 40 : 60 + 190 * u), uint8_t(line ? 30 : 220 - 160 * v),
            uint8_t(line                    ? 50
                    : (x / 64 + y / 64) % 2 ? 200
                                            : 90),
            uint8_t(255 * std::clamp(rim, 0.f, 1.f))};
}

RefPtr<Texture> picture(Renderer& renderer, int w, int h) {
    auto png = test::pngBytes(w, h, [&](int x, int y) { return detailed(x, y, w, h); });
    Image image;
    EXPECT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
    return Texture::fromImage(renderer, image);
}

Sprite* sprite(Texture* texture, Vec2 at, float rotation, float scale, bool flipX, bool flipY) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(at);
    s->setRotation(rotation);
    s->setScale(scale);
    s->setFlippedX(flipX);
    s->setFlippedY(flipY);
    return s;
}

// A 1280-wide background centred on the visible area (so past both sides on 16:9 and 4:3),
// and sprites centred on every edge and corner, turned, scaled and flipped.
Scene* spritesPastEveryEdge(Renderer& renderer, int tint) {
    Size visible = Director::getInstance()->getView()->visibleSize();
    Scene* scene = Scene::create();
    RefPtr<Texture> wide = picture(renderer, 1280, 540 + tint);
    scene->addChild(sprite(wide.get(), {visible.width / 2, 270}, 0, 1, tint != 0, false));
    RefPtr<Texture> small = picture(renderer, 128, 96);
    const float w = visible.width, h = visible.height;
    const Vec2 places[] = {{0, h / 2}, {w, h / 2}, {w / 2, 0}, {w / 2, h},
                           {0, 0},     {w, h},     {w, 0},     {0, h}};
    for (int i = 0; i < 8; ++i)
        scene->addChild(sprite(small.get(), places[i], float(i * 37 + 15), 0.6f + 0.4f * float(i),
                               i % 2 == 1, i % 3 == 0));
    return scene;
}

// Writes the two-bone figure (sheet, frames, bones and a walk) the armature test draws.
void writeFigure(const std::string& dir) {
    SDL_Surface* sheet =
        test::makeSurface(128, 64, [](int x, int y) { return detailed(x, y, 128, 64); });
    IMG_SavePNG(sheet, (dir + "/fig0.png").c_str());
    SDL_FreeSurface(sheet);
    std::ofstream(dir + "/fig0.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>fig_body.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>80</integer><key>height</key><integer>64</integer></dict>
    <key>fig_head.png</key><dict><key>x</key><integer>80</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>48</integer><key>height</key><integer>40</integer></dict>
  </dict>
  <key>metadata</key><dict><key>version</key><integer>1</integer>
    <key>width</key><integer>128</integer><key>height</key><integer>64</integer></dict>
</dict></plist>)";
    std::ofstream(dir + "/fig.ExportJson") << R"({"version": 1, "name": "fig",
      "bones": [ {"name": "body", "y": 10, "display": "fig_body.png"},
                 {"name": "head", "parent": "body", "y": 50, "z": 1, "rotation": 20,
                  "display": "fig_head.png"} ],
      "animations": [ {"name": "walk", "frameRate": 24, "loop": true, "duration": 24,
        "tracks": {"head": [ {"frame": 0, "x": 0}, {"frame": 12, "x": 30}, {"frame": 24, "x": 0} ]}} ]})";
}

// The figure walking, large and turned, once whole and once across the bottom-right corner.
Scene* armature(Renderer&, int) {
    Size visible = Director::getInstance()->getView()->visibleSize();
    Scene* scene = Scene::create();
    const Vec2 places[] = {{300, 250}, {visible.width - 20, 10}};
    for (Vec2 at : places) {
        Armature* figure = Armature::create("fig");
        EXPECT_NE(figure, nullptr);
        if (!figure) return scene;
        figure->setPosition(at);
        figure->setScale(2.2f);
        figure->setRotation(-25);
        figure->getAnimation()->play("walk");
        scene->addChild(figure);
    }
    return scene;
}

// A fountain of turning, shrinking, fading pictures, one in the middle and one on the left edge.
Scene* particles(Renderer& renderer, int) {
    Scene* scene = Scene::create();
    RefPtr<Texture> spark = picture(renderer, 64, 64);
    for (Vec2 at : {Vec2{480, 150}, Vec2{0, 300}}) {
        ParticleSystem* fountain = ParticleSystem::createWithTotalParticles(120);
        fountain->setTexture(spark.get());
        fountain->setPosition(at);
        fountain->setEmissionRate(80);
        fountain->setLife(1.2f);
        fountain->setSpeed(260);
        fountain->setSpeedVar(60);
        fountain->setAngleVar(40);
        fountain->setGravity({0, -200});
        fountain->setStartSize(56);
        fountain->setEndSize(20);
        fountain->setStartSpin(0);
        fountain->setEndSpin(270);
        fountain->setStartColor({1, 0.9f, 0.6f, 1});
        fountain->setEndColor({0.4f, 0.6f, 1, 0.3f});
        scene->addChild(fountain);
    }
    return scene;
}

struct Case {
    const char* name;
    std::function<Scene*(Renderer&, int)> build;
    // nullptr: the scene as built; else what the running scene turns into (by transition).
    std::function<Scene*(float, Scene*)> transition;
};

const Case kCases[] = {
    {"SpritesPastEveryEdge", spritesPastEveryEdge, nullptr},
    {"Armature", armature, nullptr},
    {"Particles", particles, nullptr},
    {"PageTurnHalfWay", spritesPastEveryEdge,
     [](float d, Scene* next) -> Scene* { return TransitionPageTurn::create(d, next, false); }},
    {"TilesOffHalfWay", spritesPastEveryEdge,
     [](float d, Scene* next) -> Scene* { return TransitionTurnOffTiles::create(d, next); }},
};

class BackendParity : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        // The OpenGL renderer needs the display, not the test environment's dummy driver.
        unsetenv("SDL_VIDEODRIVER");
        FileUtils::instance().addSearchPath(figureDir_.path().string(), true);
        writeFigure(figureDir_.path().string());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setView(nullptr);
    }

    // The case drawn on one backend after 0.7 s (half way through a 1.4 s transition).
    bool draw(const Case& c, RenderBackend backend, int w, int h, PixelBuffer& shot) {
        Director* director = Director::getInstance();
        director->reset();
        director->setView(nullptr);
        ArmatureDataManager::getInstance()->removeAll();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        auto view = View::createHeadless(w, h, backend);
        if (!view) return false;
        view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
        director->setView(std::move(view));
        Clock::instance().useVirtual(kEpoch);
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "fig0.png", "fig0.plist", "fig.ExportJson"));
        Renderer& renderer = *director->getRenderer();
        director->startAnimation();
        director->runWithScene(c.build(renderer, 0));
        director->runFrame(false);
        if (c.transition) director->replaceScene(c.transition(1.4f, c.build(renderer, 40)));
        for (int i = 0; i < 42; ++i) director->runFrame(false);
        director->drawScene();
        return renderer.readPixels(shot);
    }

    static testsupport::TempDir figureDir_;
};

testsupport::TempDir BackendParity::figureDir_{"parity-figure"};

TEST_P(BackendParity, SoftwareAndOpenGLDrawTheSamePicture) {
    const Case& c = GetParam();
    const std::pair<int, int> sizes[] = {{960, 540}, {1024, 768}, {2400, 1080}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << w << "x" << h);
        PixelBuffer software, openGL;
        ASSERT_TRUE(draw(c, RenderBackend::Software, w, h, software));
        if (!draw(c, RenderBackend::OpenGL, w, h, openGL)) {
            if (std::getenv("LUMAFIELD_REQUIRE_OPENGL"))
                FAIL() << "no OpenGL renderer to compare with";
            GTEST_SKIP() << "no OpenGL display here (run under xvfb-run)";
        }
        test::PictureDifference d =
            test::comparePictures(software, openGL, test::reachForHeight(h));
        EXPECT_TRUE(d.withinTolerance()) << d.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, BackendParity, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& drawing) {
                             return drawing.param.name;
                         });

}  // namespace
}  // namespace engine
