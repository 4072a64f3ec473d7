#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/tests/DirectorFixture.h"
#include "engine/transitions/TransitionFadeBL.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Pictures of an old and a new scene: some only the old one shows, one both show (as the
// frame's corner buttons are), some only the new one.
class SceneReleaseTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        dir = fs::temp_directory_path() / ("scene-release-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* name :
             {"old.png", "shared.png", "new.png", "later.png", "sheet.png", "ahead.png"})
            writePicture(name);
        std::ofstream(dir / "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>leaf.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>4</integer><key>height</key><integer>4</integer></dict>
  </dict>
  <key>metadata</key><dict><key>version</key><integer>1</integer>
    <key>width</key><integer>8</integer><key>height</key><integer>8</integer></dict>
</dict></plist>)";
        FileUtils::instance().addSearchPath(dir.string(), true);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        DirectorTest::TearDown();
        fs::remove_all(dir);
    }

    void writePicture(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 160, 40, 255));
        EXPECT_EQ(IMG_SavePNG(s, (dir / name).c_str()), 0);
        SDL_FreeSurface(s);
    }

    static Texture* loaded(const std::string& name) {
        return director()->getTextureCache()->getTextureForKey(name);
    }

    // The old scene: its own picture, the shared one and a frame of its own sheet.
    Scene* startOldScene() {
        Scene* scene = startScene();
        scene->addChild(Sprite::create("old.png"));
        scene->addChild(Sprite::create("shared.png"));
        EXPECT_TRUE(
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist", "sheet.png"));
        scene->addChild(Sprite::createWithSpriteFrameName("leaf.png"));
        frames(1);  // the scene runs a while before it moves on
        return scene;
    }

    // The new scene, built as a scene change builds it: before it is asked for. It loads a
    // picture it shows only later, holding none of it yet.
    Scene* buildNewScene() {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::create("shared.png"));
        scene->addChild(Sprite::create("new.png"));
        EXPECT_NE(director()->getTextureCache()->addImage("later.png"), nullptr);
        return scene;
    }

    fs::path dir;
};

// A picture decoded ahead for a later scene is not uploaded during a transition, whose
// frames draw two scenes, but in the frame that ends it.
TEST_F(SceneReleaseTest, PicturesDecodedAheadGoUpAfterTheTransition) {
    startOldScene();
    TextureCache* cache = director()->getTextureCache();
    cache->preload(std::vector<std::string>{"ahead.png"});
    director()->replaceScene(TransitionFadeBL::create(0.8f, buildNewScene()));
    frames(1);
    ASSERT_TRUE(director()->isInTransition());
    for (int i = 0; i < 100000 && !cache->hasUploadReady(); ++i) std::this_thread::yield();
    ASSERT_TRUE(cache->hasUploadReady());
    int transitionFrames = 0;
    for (frames(1); director()->isInTransition(); frames(1)) {
        EXPECT_EQ(cache->preloadsPending(), 1u);
        ++transitionFrames;
    }
    EXPECT_GT(transitionFrames, 40);  // 0.8 s
    // The frame that ended the transition draws the new scene alone, and uploads.
    EXPECT_EQ(cache->preloadsPending(), 0u);
    EXPECT_TRUE(loaded("ahead.png")->isDecoded());
}

TEST_F(SceneReleaseTest, PicturesOfAReplacedSceneGoWhenItsTransitionEndsAndSharedOnesStay) {
    startOldScene();
    Texture* shared = loaded("shared.png");
    ASSERT_NE(shared, nullptr);
    director()->replaceScene(TransitionFadeBL::create(0.8f, buildNewScene()));
    frames(2);
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_NE(loaded("old.png"), nullptr);  // still shown while the transition runs
    EXPECT_NE(loaded("sheet.png"), nullptr);

    frames(60);
    ASSERT_FALSE(director()->isInTransition());
    EXPECT_EQ(loaded("old.png"), nullptr);
    EXPECT_EQ(loaded("sheet.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->size(), 0u);
    EXPECT_EQ(loaded("shared.png"), shared);  // never let go, so never loaded twice
    EXPECT_NE(loaded("new.png"), nullptr);
    EXPECT_NE(loaded("later.png"), nullptr);
}

TEST_F(SceneReleaseTest, AReleasedSheetComesBackWhenOneOfItsFramesIsAskedFor) {
    startOldScene();
    director()->replaceScene(buildNewScene());
    frames(2);
    ASSERT_EQ(loaded("sheet.png"), nullptr);  // a change without transition releases too

    LogCapture logs;
    SpriteFrame* leaf = SpriteFrameCache::getInstance()->getSpriteFrameByName("leaf.png");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->getTexture(), loaded("sheet.png"));
    EXPECT_TRUE(logs.lines().empty());
}

// Only a scene change lets pictures go: one a scene shows now and then loads once.
TEST_F(SceneReleaseTest, APictureTheRunningSceneStopsShowingStaysLoadedUntilTheSceneGoes) {
    Scene* scene = startOldScene();
    Sprite* flash = Sprite::create("new.png");
    scene->addChild(flash);
    Texture* picture = flash->getTexture();
    frames(2);
    flash->removeFromParent();
    frames(120);
    EXPECT_EQ(loaded("new.png"), picture);
    EXPECT_EQ(Sprite::create("new.png")->getTexture(), picture);
}

TEST_F(SceneReleaseTest, PicturesHeldOutsideAnySceneStayLoaded) {
    startOldScene();
    RefPtr<Sprite> kept = Sprite::create("old.png");  // as a process-wide pool would hold it
    director()->replaceScene(buildNewScene());
    frames(2);
    EXPECT_EQ(loaded("old.png"), kept->getTexture());
    kept.reset();
    director()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(loaded("old.png"), nullptr);
}

}  // namespace
}  // namespace engine::testing
