/*
 * Runs Armature nodes in real scenes, with the sheet, frame list and description written to a
 * temporary folder and registered through ArmatureDataManager. SetUp builds the files and empties
 * the manager and the sprite frame cache, both of which outlive a single test. The tests then
 * check the figure's box and bone positions over time, the release and return of its data and
 * texture as scenes change, and what unknown, broken and empty figures do.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/tests/DirectorFixture.h"
#include "testsupport/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A figure of two bones on a 64 x 32 sheet: a 40 x 20 body and a 20 x 10 head above it.
class ArmatureNodeTest : public testing::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        fs::create_directories(dir_ / "fig");
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        // One plain colour is enough, as the tests look at geometry and at the texture's presence,
        // not at pixels.
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 200, 80, 40, 255));
        IMG_SavePNG(sheet, (dir_ / "fig/fig0.png").c_str());
        SDL_FreeSurface(sheet);
        write("fig/fig0.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>fig_body.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>40</integer><key>height</key><integer>20</integer></dict>
    <key>fig_head.png</key><dict><key>x</key><integer>42</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>20</integer><key>height</key><integer>10</integer></dict>
  </dict>
  <key>metadata</key><dict><key>version</key><integer>1</integer>
    <key>width</key><integer>64</integer><key>height</key><integer>32</integer></dict>
</dict></plist>)");
        // At rest the body's centre is at y 10 and the head's at 10 + 15 = 25. Track values are
        // offsets from that rest pose: "sigh" takes the body 6 down, to y 4. "walk" moves the head
        // 12 to the side and back in one second.
        write("fig/fig.ExportJson", R"({"version": 1, "name": "fig",
          "bones": [ {"name": "body", "y": 10, "display": "fig_body.png"},
                     {"name": "head", "parent": "body", "y": 15, "z": 1, "display": "fig_head.png"} ],
          "animations": [
            {"name": "walk", "frameRate": 24, "loop": true, "duration": 24,
             "tracks": {"head": [ {"frame": 0, "x": 0}, {"frame": 12, "x": 12}, {"frame": 24, "x": 0} ]}},
            {"name": "sigh", "frameRate": 24, "loop": false, "duration": 12,
             "tracks": {"body": [ {"frame": 0, "y": 0}, {"frame": 12, "y": -6} ]}} ]})");
        // Lets the tests and the loaders use names relative to the temporary folder, such as
        // "fig/fig.ExportJson".
        FileUtils::instance().addSearchPath(dir_.string(), true);
        // The director's reset empties the texture cache only: start every figure afresh.
        ArmatureDataManager::getInstance()->removeAll();
        // Without this, frames that an earlier test loaded under the same names could still be
        // found.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }
    bool registerFigure() {
        return ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "fig/fig0.png", "fig/fig0.plist", "fig/fig.ExportJson");
    }

    // Must stay declared before dir_, whose initializer reads its path; members are initialized in
    // order of declaration.
    testsupport::TempDir temp_{"armature"};
    fs::path dir_ = temp_.path();
};

TEST_F(ArmatureNodeTest, FiguresOfOneRegistrationAnimateIndependently) {
    ASSERT_TRUE(registerFigure());
    ASSERT_TRUE(registerFigure());  // harmless the second time
    Scene* scene = startScene();
    Armature* a = Armature::create("fig");
    Armature* b = Armature::create("fig");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setPosition(300, 100);
    scene->addChild(a);
    scene->addChild(b);

    // The node stands on the figure's origin; its box is the rest pose: x -20..20, y 0..30.
    Rect box = a->getBoundingBox();
    // The body spans 20 to either side of x 300 and the head is narrower, so the left edge is 280.
    // Upwards, the body covers 0 to 20 and the head 20 to 30, which gives the height of 30.
    EXPECT_FLOAT_EQ(box.minX(), 280);
    EXPECT_FLOAT_EQ(box.minY(), 100);
    EXPECT_FLOAT_EQ(box.size.width, 40);
    EXPECT_FLOAT_EQ(box.size.height, 30);

    a->getAnimation()->play("walk", 0);
    b->getAnimation()->play("sigh", 0);
    EXPECT_EQ(a->animationName(), "walk");
    frames(15);  // a quarter second: walk frame 6, head 6 units along
    Vec2 head = a->boneTransform("head").apply(Vec2{0, 0});
    // 300 for the node plus 6 for the track, since frame 6 is half-way to the key with x 12. The
    // height is 100 + 10 + 15 = 125.
    EXPECT_NEAR(head.x, 306, 0.01f);
    EXPECT_NEAR(head.y, 125, 0.01f);
    // 45 game frames in all are 0.75 s or 18 animation frames, past the 12 of "sigh" but still
    // within the 24 of "walk".
    frames(30);
    EXPECT_TRUE(b->getAnimation()->isComplete());
    // This node was never positioned, so the result is just the body's rest height of 10 less 6.
    EXPECT_NEAR(b->boneTransform("body").apply(Vec2{0, 0}).y, 4, 0.01f);
    EXPECT_TRUE(a->getAnimation()->isPlaying());

    a->getAnimation()->stop();
    EXPECT_EQ(a->animationName(), "");
    // Taken after stop(), so the comparison shows that ten more frames leave the head where it
    // was.
    Vec2 held = a->boneTransform("head").apply(Vec2{0, 0});
    frames(10);
    EXPECT_EQ(a->boneTransform("head").apply(Vec2{0, 0}), held);
    frames(1, true);  // draws without trouble
}

TEST_F(ArmatureNodeTest, AFigureGoesWithItsSceneAndComesBackWhenAskedForAgain) {
    ASSERT_TRUE(registerFigure());
    // Looks the texture up anew at each call, and so tells whether the cache still holds it.
    auto sheet = [] {
        return Director::getInstance()->getTextureCache()->getTextureForKey("fig/fig0.png");
    };
    Scene* old = startScene();
    old->addChild(Armature::create("fig"));
    frames(1);
    Texture* shown = sheet();
    ASSERT_NE(shown, nullptr);

    // On both scenes: it stays as it is.
    Scene* next = Scene::create();
    // Created before the old scene is replaced, so the figure's data has a holder throughout the
    // change.
    next->addChild(Armature::create("fig"));
    director()->replaceScene(next);
    frames(2);
    // The same pointer, not merely some texture: the sheet was not dropped and loaded again.
    EXPECT_EQ(sheet(), shown);

    // On neither: its data and sheet go; the registration still holds.
    director()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(sheet(), nullptr);
    // Starts capturing only now, so the empty log at the end shows that the return of the figure
    // reported no problem.
    LogCapture logs;
    // No new registration comes before this call; the manager reads the description again from the
    // file name it kept.
    Armature* again = Armature::create("fig");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(sheet(), nullptr);
    EXPECT_FLOAT_EQ(again->getBoundingBox().size.height, 30);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(ArmatureNodeTest, UnregisteredOrBrokenFiguresGiveNothing) {
    LogCapture logs;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_TRUE(logs.contains("nobody"));
    // Cut off in the middle of the object, so the file can be read but not parsed.
    write("fig/broken.ExportJson", "{\"version\": 1, \"name\": ");
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "fig/fig0.png", "fig/fig0.plist", "fig/broken.ExportJson"));
    EXPECT_TRUE(logs.contains("fig/broken.ExportJson"));
}

TEST_F(ArmatureNodeTest, AnEmptyFigureTakesEveryCallAndShowsNothing) {
    Scene* scene = startScene();
    auto figure = RefPtr<Armature>::adopt(new Armature());
    ASSERT_TRUE(figure->initEmpty("fig"));
    scene->addChild(figure.get());
    figure->setPosition(300, 100);
    LogCapture logs;
    // False, yet the empty log at the end proves that a figure without data does not report the
    // unknown name.
    EXPECT_FALSE(figure->getAnimation()->play("walk"));
    figure->getAnimation()->stop();
    frames(10, true);  // drawn, with nothing to draw
    EXPECT_EQ(figure->getArmatureName(), "fig");
    EXPECT_EQ(figure->animationName(), "");
    EXPECT_EQ(figure->getContentSize(), (Size{0, 0}));
    // Without such a bone the origin maps to itself, and the node's position of 300, 100 does not
    // enter.
    EXPECT_EQ(figure->boneTransform("head").apply(Vec2{0, 0}), (Vec2{0, 0}));
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
}  // namespace engine
