/*
 * Checks how sprite sheets, a plist of named rectangles plus a picture, are loaded into the shared
 * frame cache and turned into sprites. The helpers build plist text from frame entries and
 * metadata, the tests write it beside a generated picture, and the cache is then queried by frame
 * name. Faulty sheets must leave the cache empty and log one line naming the plist. The cache is a
 * singleton, so the tests rely on the fixture emptying it before and after each of them.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/tests/UiFixture.h"

namespace engine::testing {
namespace {

// A sheet document with `frames` (already <key>..</key><dict>..</dict> pairs) and metadata.
std::string sheet(const std::string& frames, const std::string& metadata) {
    // Both arguments are inserted as raw XML, which lets the failure cases slip malformed entries
    // or wrong metadata into an otherwise correct document.
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Builds one key and dict pair. Values are not checked, so negative or zero sizes can be written
// for the failure cases, and results can be joined with + to list several frames.
std::string frameEntry(const std::string& name, int x, int y, int w, int h) {
    auto i = [](const char* k, int v) {
        return std::string("<key>") + k + "</key><integer>" + std::to_string(v) + "</integer>";
    };
    return "<key>" + name + "</key><dict>" + i("x", x) + i("y", y) + i("width", w) +
           i("height", h) + "</dict>";
}

// The width and height must match the picture used with it, which is why the pictures here are 64
// x 32. A sheet that claims another size is refused.
const std::string kMeta64x32 =
    "<key>version</key><integer>1</integer><key>width</key><integer>64</integer>"
    "<key>height</key><integer>32</integer>";

class SpriteFrameCacheTest : public UiTest {
protected:
    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }
};

// Follows the normal path from sheet to sprite, then what happens to unknown names, replaced names
// and removal. The steps build on one another: the later part needs fish1.png to be loaded
// already.
TEST_F(SpriteFrameCacheTest, FramesOfASheetMakeSprites) {
    writePicture("fish.png", 64, 32, kRed);
    // fish2.png ends exactly on the picture's edges, 40 + 24 = 64 and 2 + 30 = 32, so a frame that
    // touches the border must be accepted.
    writeFile("fish.plist",
              sheet(frameEntry("fish1.png", 0, 0, 40, 30) + frameEntry("fish2.png", 40, 2, 24, 30),
                    kMeta64x32));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("fish.plist", "fish.png"));
    EXPECT_EQ(cache().size(), 2u);
    SpriteFrame* second = cache().getSpriteFrameByName("fish2.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getRect(), (Rect{40, 2, 24, 30}));
    EXPECT_EQ(second->getTexture()->width(), 64);

    Sprite* sprite = Sprite::createWithSpriteFrameName("fish1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(sprite->textureName(), "fish1.png");

    LogCapture capture;
    EXPECT_EQ(cache().getSpriteFrameByName("shark.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("shark.png"), nullptr);
    // Two lookups of the same unknown name give one line: a miss is reported once, not on each
    // call.
    EXPECT_EQ(capture.lines().size(), 1u);
    Sprite* missing = Sprite::createWithSpriteFrameName("shark.png");
    ASSERT_NE(missing, nullptr);  // empty, so a scene built on it still runs
    EXPECT_EQ(missing->getTexture(), nullptr);

    // A newer sheet's frame of the same name wins.
    writePicture("fish_b.png", 64, 32, kBlue);
    writeFile("fish_b.plist", sheet(frameEntry("fish1.png", 1, 1, 10, 10), kMeta64x32));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("fish_b.plist", "fish_b.png"));
    // Loading a name again from another sheet replaces the old rectangle and is not an error.
    // Within a single sheet a repeated name is refused, as the "twice" case below shows.
    EXPECT_EQ(cache().getSpriteFrameByName("fish1.png")->getRect(), (Rect{1, 1, 10, 10}));

    cache().removeSpriteFrames();
    EXPECT_EQ(cache().size(), 0u);
}

// Stores the picture with its bytes shifted, so it can be decoded only if the cache reads it
// through FileUtils, where the content filter undoes the shift. Opening the path directly would
// yield bytes that are not a PNG.
TEST_F(SpriteFrameCacheTest, ThePictureIsReadThroughTheFileLayerSoShiftedPicturesWork) {
    std::string png = writePicture("plain.png", 64, 32, kGreen);
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Going through unsigned char makes the sum wrap at 256: 250 + 13 becomes 7, and the filter's
    // 7 - 13 becomes 250 again. The round trip therefore holds for all byte values.
    for (char& b : bytes) b = char(static_cast<unsigned char>(b) + 13);
    writeFile("shifted.ruvex", bytes);
    FileUtils::instance().setContentFilter(".ruvex", [](std::vector<uint8_t>& data) {
        for (uint8_t& b : data) b = uint8_t(b - 13);
    });
    writeFile("shifted.plist", sheet(frameEntry("leaf.png", 8, 8, 16, 16), kMeta64x32));
    bool added = cache().addSpriteFramesWithFile("shifted.plist", "shifted.ruvex");
    // The filter sits on the shared FileUtils instance and would outlive this test. It is taken
    // off before the assertion, because a failing ASSERT returns at once and would leave it in
    // place.
    FileUtils::instance().setContentFilter(".ruvex", {});
    ASSERT_TRUE(added);
    // The scene is started before the sprite is created, since startScene drains the autorelease
    // pool and the sprite has no parent yet to keep it alive.
    Scene* scene = startScene();
    Sprite* leaf = Sprite::createWithSpriteFrameName("leaf.png");
    leaf->setPosition(100, 100);
    scene->addChild(leaf);
    // Green at the sprite's position shows that the real pixels arrived, which a check of the
    // frame's rectangle alone would not.
    EXPECT_EQ(renderScene()->readPixel(100, 100), (Color4B{0, 255, 0, 255}));
}

// Loading is all or nothing. Many cases put a valid frame ahead of the bad one, and the cache must
// still be empty afterwards, so a sheet has to be checked in full before its frames are added.
TEST_F(SpriteFrameCacheTest, BrokenSheetsAddNothingAndSayWhichFile) {
    writePicture("p.png", 64, 32, kRed);
    const std::string good = frameEntry("good.png", 0, 0, 8, 8);
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    // The rectangles are judged against the 64 x 32 picture. In "outside" the frame starts at 40
    // and is 30 wide, so it ends at 70, past 64.
    const std::vector<Case> cases = {
        {"not-xml", "<plist><dict>", "well-formed"},
        {"no-dict", "<plist version=\"1.0\"><array/></plist>", "<plist><dict>"},
        {"no-metadata", R"(<plist><dict><key>frames</key><dict/></dict></plist>)", "metadata"},
        {"version",
         sheet(good,
               "<key>version</key><integer>3</integer><key>width</key><integer>64</integer>"
               "<key>height</key><integer>32</integer>"),
         "unknown version 3"},
        {"size-mismatch",
         sheet(good,
               "<key>version</key><integer>1</integer><key>width</key><integer>128</integer>"
               "<key>height</key><integer>32</integer>"),
         "the sheet says 128x32"},
        {"outside", sheet(good + frameEntry("wide.png", 40, 0, 30, 8), kMeta64x32),
         "\"wide.png\" leaves"},
        {"zero-width", sheet(good + frameEntry("thin.png", 0, 0, 0, 8), kMeta64x32),
         "\"thin.png\""},
        {"negative", sheet(good + frameEntry("neg.png", -1, 0, 4, 8), kMeta64x32), "\"neg.png\""},
        {"real",
         sheet(good + "<key>r.png</key><dict><key>x</key><real>1.5</real></dict>", kMeta64x32),
         "\"r.png\""},
        {"text-value",
         sheet(good + "<key>t.png</key><dict><key>x</key><integer>1a</integer></dict>", kMeta64x32),
         "\"t.png\""},
        {"missing-field",
         sheet(good + "<key>m.png</key><dict><key>x</key><integer>1</integer></dict>", kMeta64x32),
         "\"m.png\""},
        {"twice", sheet(good + good, kMeta64x32), "listed twice"},
        {"empty", "", "the file is empty"},
    };
    for (const Case& c : cases) {
        std::string file = std::string(c.name) + ".plist";
        writeFile(file, c.content);
        LogCapture capture;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(file, "p.png")) << c.name;
        // Also guards the next round: a frame left behind by one case would make the following
        // ones fail too.
        EXPECT_EQ(cache().size(), 0u) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_NE(capture.lines()[0].find(file), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.says), std::string::npos) << capture.lines()[0];
    }
    writeFile("ok.plist", sheet(good, kMeta64x32));
    // Covers a missing sheet and a missing picture. In both cases the log line must name the
    // plist, even when the picture is the file that was not found.
    for (auto [plist, picture] :
         {std::pair{"nowhere.plist", "p.png"}, std::pair{"ok.plist", "nowhere.png"}}) {
        LogCapture capture;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(plist, picture));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find(plist), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find("not found"), std::string::npos) << capture.lines()[0];
    }
    EXPECT_EQ(cache().size(), 0u);
}

// The memory of reported misses belongs to the cache's contents: removeSpriteFrames clears it, so
// the next failed load is logged again and the count goes from 1 to 2.
TEST_F(SpriteFrameCacheTest, AMissingSheetIsLoggedOnceUntilTheCacheIsEmptied) {
    LogCapture capture;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(cache().addSpriteFramesWithFile("gone.plist", "gone.png"));
    EXPECT_EQ(capture.lines().size(), 1u);
    cache().removeSpriteFrames();
    EXPECT_FALSE(cache().addSpriteFramesWithFile("gone.plist", "gone.png"));
    EXPECT_EQ(capture.lines().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
