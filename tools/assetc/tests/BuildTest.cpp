/*
 * Runs whole builds of a small source tree in a temporary directory and checks the runtime files
 * that come out, by parsing, decoding or comparing their bytes. The fixture writes the sources and
 * fills the build context; a test then builds, looks at the success flag and reads the output.
 * Tests that build more than once depend on the output tree staying in place, as later builds skip
 * or remove files by it. Failing builds are judged by what they print to stderr.
 */
#include "tools/assetc/AssetBuilder.h"
#include "tools/assetc/FontBuilder.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/PlistWriter.h"
#include "tools/assetc/Surface.h"
#include "tools/assetc/tests/SourceTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace assetc::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fixture object, and with it fresh sources and its own output tree, so
// tests may edit or delete sources freely. The context lasts across builds: change a source or
// ctx_.shift and build again to get an incremental build.
class BuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFixtureSources(src());
        ctx_.src = src();
        ctx_.out = out();
        ctx_.shift = kShift;
        ctx_.jobs = 4;
    }
    fs::path src() const { return dir_.path() / "assets"; }
    fs::path out() const { return dir_.path() / "tree"; }
    // Runs a build on the current context and returns its counts. Success goes to ok_, which each
    // call overwrites, so check it before building again.
    BuildStats build() {
        BuildStats stats;
        ok_ = buildAssets(ctx_, &stats);
        return stats;
    }
    // Decodes an output picture after undoing its shift by going the rest of the way round the
    // byte: 13 is undone by 243, as 13 + 243 = 256 wraps to 0. A shift of 0 gives 256 % 256 = 0
    // and leaves the bytes alone.
    Surface picture(const std::string& runtime, int shift = 0) {
        return decodePicture(shiftBytes(readText(out() / runtime), (256 - shift) % 256));
    }

    TempDir dir_;
    BuildContext ctx_;
    bool ok_ = false;
};

TEST_F(BuildTest, WritesEveryRuntimeFileInItsFormat) {
    BuildStats s = build();
    ASSERT_TRUE(ok_);
    // Counts sources, not files: four pictures, a sheet, an armature, a layout and a font make
    // eight, and their 2x twins add nothing.
    EXPECT_EQ(s.built, 8);
    EXPECT_EQ(s.failed, 0);

    // The obfuscated picture is the plain PNG with every byte shifted by K.
    std::string png = readText(out() / "comm/musicOn.png");
    std::string ruvex = readText(out() / "comm/musicOn.ruvex");
    ASSERT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(ruvex, shiftBytes(png, kShift));
    EXPECT_NE(ruvex, png);

    std::string jpeg = shiftBytes(readText(out() / "gmore/dt/bg.rxjpg"), 256 - kShift);
    // A JPEG starts with the bytes ff d8. The casts matter where char is signed, as 0xff would
    // then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xff);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xd8);
    Surface bg = picture("gmore/dt/bg.rxjpg", kShift);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->w, 70);
    EXPECT_EQ(bg->h, 45);

    Surface home = picture("picLMF/bg/home.png");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->w, 128);
    EXPECT_EQ(home->h, 54);

    EXPECT_EQ(readText(out() / "lumacrew/team_kj.json"),
              readText(src() / "layouts/lumacrew/team_kj.json"));
    EXPECT_EQ(readText(out() / "picLMF/ani/T-Rex/T-Rex.ExportJson"),
              readText(src() / "armatures/T-Rex/rig.json"));
}

TEST_F(BuildTest, SheetFramesLieInsideTheirPictureWithoutOverlapping) {
    build();
    ASSERT_TRUE(ok_);
    struct Sheet {
        std::string plist, picture;
        std::map<std::string, std::pair<int, int>> sizes;
    };
    const Sheet sheets[] = {
        {"picLMF/plist/daren.plist",
         "picLMF/plist/daren.png",
         {{"fish1.png", {120, 80}}, {"x1.png", {50, 40}}, {"x2.png", {30, 90}}}},
        {"picLMF/ani/T-Rex/T-Rex0.plist",
         "picLMF/ani/T-Rex/T-Rex0.png",
         {{"trex_body.png", {60, 60}}, {"trex_head.png", {30, 30}}}},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.plist);
        auto plist = readPlist(readText(out() / sheet.plist));
        ASSERT_TRUE(plist);
        Surface pic = picture(sheet.picture);
        Surface twice = picture(twicePath(sheet.picture));
        ASSERT_TRUE(pic);
        ASSERT_TRUE(twice);
        EXPECT_EQ(plist->width, pic->w);
        EXPECT_EQ(plist->height, pic->h);
        // Equal counts together with the name lookup below mean that no frame is missing and none
        // is extra.
        ASSERT_EQ(plist->frames.size(), sheet.sizes.size());
        for (const auto& [name, r] : plist->frames) {
            ASSERT_TRUE(sheet.sizes.count(name)) << name;
            EXPECT_EQ(r.width, sheet.sizes.at(name).first) << name;
            EXPECT_EQ(r.height, sheet.sizes.at(name).second) << name;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, plist->width);
            EXPECT_LE(r.y + r.height, plist->height);
            for (const auto& [other, o] : plist->frames) {
                if (other == name) continue;
                // Two frames are apart when at least 2 pixels lie between them on one axis: a
                // frame at x = 0 that is 120 wide needs its right-hand neighbour at x = 122 or
                // beyond, unless they are apart vertically.
                bool apart = r.x + r.width + 2 <= o.x || o.x + o.width + 2 <= r.x ||
                             r.y + r.height + 2 <= o.y || o.y + o.height + 2 <= r.y;
                EXPECT_TRUE(apart) << name << " and " << other << " are closer than the padding";
            }
            // The circle's centre pixel is drawn where the plist says the frame is.
            const Uint8* centre = static_cast<const Uint8*>(pic->pixels) +
                                  (r.y + r.height / 2) * pic->pitch + (r.x + r.width / 2) * 4;
            // Byte 3 of the four-byte pixel is read as alpha, so 255 means the circle covers this
            // spot.
            EXPECT_EQ(centre[3], 255) << name;
            // And at twice the place on the 2x sheet.
            const Uint8* twiceCentre = static_cast<const Uint8*>(twice->pixels) +
                                       (2 * r.y + r.height) * twice->pitch +
                                       (2 * r.x + r.width) * 4;
            // Doubling r.x + r.width / 2 gives 2 * r.x + r.width: for a 50 x 40 frame at (0, 0)
            // the pixel is (25, 20) on the 1x sheet and (50, 40) here.
            EXPECT_EQ(twiceCentre[3], 255) << name;
        }
    }
}

// Every picture comes in a 2x set too: the same drawing at exactly twice the width and height,
// in the same format (shifted where the 1x one is).
TEST_F(BuildTest, EveryPictureHasA2xTwinOfExactlyTwiceItsSize) {
    build();
    ASSERT_TRUE(ok_);
    struct Case {
        const char* runtime;
        int shift;
    };
    const Case cases[] = {
        {"comm/musicOn.ruvex", kShift}, {"comm/musicOn.png", 0},
        {"gmore/dt/bg.rxjpg", kShift},  {"picLMF/bg/home.png", 0},
        {"picLMF/plist/daren.png", 0},  {"picLMF/ani/T-Rex/T-Rex0.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime);
        Surface once = picture(c.runtime, c.shift);
        Surface twice = picture(twicePath(c.runtime), c.shift);
        ASSERT_TRUE(once);
        ASSERT_TRUE(twice);
        EXPECT_EQ(twice->w, 2 * once->w);
        EXPECT_EQ(twice->h, 2 * once->h);
    }
    // Bitmap fonts are drawn from text at one size: no twin.
    EXPECT_FALSE(fs::exists(out() / twicePath("comm/num_0.png")));
}

TEST_F(BuildTest, FontHasOnePageAndAGlyphPerCharacter) {
    build();
    ASSERT_TRUE(ok_);
    std::string fnt = readText(out() / "comm/num.fnt");
    EXPECT_NE(fnt.find("common lineHeight="), std::string::npos);
    EXPECT_NE(fnt.find("pages=1"), std::string::npos);
    EXPECT_NE(fnt.find("page id=0 file=\"num_0.png\""), std::string::npos);
    EXPECT_NE(fnt.find("chars count=5"), std::string::npos);
    // The blank after each number keeps id=48 from matching a longer code such as id=480. With the
    // count of 5 above, these are all the glyphs: 0 to 3 and the space.
    for (const char* id : {"id=48 ", "id=49 ", "id=50 ", "id=51 ", "id=32 "}) {
        EXPECT_NE(fnt.find(std::string("char ") + id), std::string::npos) << id;
    }
    Surface page = picture("comm/num_0.png");
    ASSERT_TRUE(page);
    EXPECT_NE(fnt.find("scaleW=" + std::to_string(page->w) + " scaleH=" + std::to_string(page->h)),
              std::string::npos);
}

// The caption font: every letter its languages need, drawn from the very file its Debian
// package installs, or the build says which letter or file is wrong.
TEST_F(BuildTest, AFontFromAFontFileHasEveryLetterOrTheBuildSaysWhichIsMissing) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    writeText(
        src() / "fonts/comm/words.fnt.json",
        R"({"characters": "a\u00df\u00f1\u00bf\u00a1\u00e9", "fontFile": ")" + dejavu + R"("})");
    build();
    EXPECT_TRUE(ok_);
    std::string fnt = readText(out() / "comm/words.fnt");
    for (const char* id : {"id=223 ", "id=241 ", "id=191 ", "id=161 ", "id=233 "})
        EXPECT_NE(fnt.find(std::string("char ") + id), std::string::npos) << id;

    // DejaVu Sans has no CJK ideographs.
    writeText(src() / "fonts/comm/words.fnt.json",
              R"({"characters": "a\u4e2d", "fontFile": ")" + dejavu + R"("})");
    testing::internal::CaptureStderr();
    build();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok_);
    EXPECT_NE(err.find("has no glyph for U+4E2D"), std::string::npos) << err;

    // Another family resolves to another file.
    writeText(src() / "fonts/comm/words.fnt.json",
              R"({"characters": "a", "bold": false, "fontFile": ")" + dejavu + R"("})");
    // The letter is not the trouble here: fontFile still names the bold file while bold is off, so
    // the font found lies in a different file and the build refuses it.
    testing::internal::CaptureStderr();
    build();
    err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok_);
    EXPECT_NE(err.find("is drawn from"), std::string::npos) << err;
    fs::remove(src() / "fonts/comm/words.fnt.json");
}

TEST(FontCharsetTest, RangesAndSinglesCoverTheirCodes) {
    FontRecipe r;
    r.codes = {0x20, 0x7e, 0x7f, 0xdf, 0x2e9, 0x2ea};
    // Both ends of a range count: 20-7e takes in 0x7e and a0-2e9 takes in 0x2e9, leaving 0x7f
    // between the ranges and 0x2ea one past the end.
    EXPECT_EQ(missingCodes(r, parseCharset("20-7e a0-2e9")), (std::vector<unsigned>{0x7f, 0x2ea}));
    EXPECT_EQ(missingCodes(r, parseCharset("")), r.codes);
    EXPECT_EQ(missingCodes(r, parseCharset("20-2ea 7f")), std::vector<unsigned>{});
    // A word that is not hexadecimal is dropped and parsing goes on; a single code becomes a range
    // with equal ends.
    EXPECT_EQ(parseCharset("zz 41"), (std::vector<std::pair<unsigned, unsigned>>{{0x41, 0x41}}));
}

TEST_F(BuildTest, RebuildsOnlyWhatChanged) {
    build();
    ASSERT_TRUE(ok_);
    auto stamp = fs::last_write_time(out() / "comm/musicOn.ruvex");

    // The tree's version names its sources: the same after a build that changed nothing, new
    // after any change.
    std::string version = readText(out() / "VERSION");
    EXPECT_NE(version.find("(assetc-"), std::string::npos) << version;

    BuildStats again = build();
    EXPECT_TRUE(ok_);
    EXPECT_EQ(again.built, 0);
    EXPECT_EQ(again.upToDate, 8);
    // An unchanged time stamp shows that the file was not written again, which equal contents
    // could not show.
    EXPECT_EQ(fs::last_write_time(out() / "comm/musicOn.ruvex"), stamp);
    EXPECT_EQ(readText(out() / "VERSION"), version);

    writeText(src() / "sheets/picLMF/plist/daren.plist/x1.png.svg", circleSvg(52, 40, "#cc3333"));
    // One frame widened from 50 to 52 remakes its whole sheet, which counts as one.
    EXPECT_EQ(build().built, 1);
    EXPECT_EQ(readPlist(readText(out() / "picLMF/plist/daren.plist"))->frames.at("x1.png").width,
              52);
    std::string changed = readText(out() / "VERSION");
    EXPECT_NE(changed, version);

    // A new shift touches the obfuscated pictures only.
    ctx_.shift = kShift + 1;
    // The two are comm/musicOn.ruvex and gmore/dt/bg.rxjpg. The version must change too, though no
    // source file did.
    EXPECT_EQ(build().built, 2);
    EXPECT_NE(readText(out() / "VERSION"), changed);

    // A lost output is made again.
    fs::remove(out() / twicePath("picLMF/ani/T-Rex/T-Rex0.png"));
    // Losing one of the armature's several files is enough to rebuild it, again counted once.
    EXPECT_EQ(build().built, 1);
    EXPECT_TRUE(fs::exists(out() / twicePath("picLMF/ani/T-Rex/T-Rex0.png")));
}

TEST_F(BuildTest, RemovesOutputsOfDeletedSources) {
    build();
    ASSERT_TRUE(fs::exists(out() / "picLMF/bg/home.png"));
    fs::remove(src() / "pictures/picLMF/bg/home.png.svg");
    BuildStats s = build();
    EXPECT_EQ(s.removed, 2);
    EXPECT_FALSE(fs::exists(out() / "picLMF/bg/home.png"));
    EXPECT_FALSE(fs::exists(out() / twicePath("picLMF/bg/home.png")));
}

TEST_F(BuildTest, BadSourcesFailTheBuildAndNameTheProblem) {
    struct Case {
        const char* file;
        const char* content;
        const char* message;
    };
    // The size 4294967308 is 2^32 + 12: cut to 32 bits it would be 12 and look valid, so this case
    // fails the build only if the full value is checked.
    const Case cases[] = {
        {"layouts/lumacrew/bad.json", R"({"version": 1, "designWidth": 960, "designHeight": 540,
            "root": {"type": "Panel", "children": [{"type": "Label", "tag": 5}]}})",
         "root/children[0] (tag 5): unknown widget type \"Label\""},
        {"layouts/lumacrew/bad.json", R"({"version": 1, "designWidth": 960, "designHeight": 540,
            "root": {"type": "ImageView", "x": 1e9}})",
         "field \"x\" must be a finite number within +-100000"},
        {"armatures/Fox/rig.json", R"({"version": 1, "name": "Fox", "bones": [
            {"name": "tail", "parent": "body", "display": ""}], "animations": []})",
         "parent \"body\" is not an earlier bone"},
        {"armatures/Fox/rig.json", R"({"version": 1, "name": "Fox", "bones": [
            {"name": "body", "display": "fox_body.png"}], "animations": []})",
         "parts/fox_body.png.svg does not exist"},
        {"pictures/comm/logo.gif.svg", "<svg/>", "the name must end in"},
        {"pictures/comm/a.png.alias", "../../etc/passwd",
         "must name the runtime path of another picture"},
        {"sheets/picLMF/plist/s.plist/sheet.json", R"({"picture": "../../x.png"})",
         "bad picture path"},
        {"fonts/comm/f.fnt.json", R"({"characters": "12", "color": "red"})", "must be #rrggbb"},
        {"fonts/comm/f.fnt.json", R"({"characters": "12", "size": 4294967308})",
         "\"size\" must be a whole number"},
        {"fonts/comm/f.fnt.json", R"({"characters": "12", "fontFile": "fonts/x.ttf"})",
         "\"fontFile\" must be an absolute path"},
        {"fonts/comm/f.fnt.json", R"({"characters": "12", "fontFile": "/nonexistent/x.ttf"})",
         "font file /nonexistent/x.ttf is not installed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        writeText(src() / c.file, c.content);
        testing::internal::CaptureStderr();
        build();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok_);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Removing the directory can take fixture sources with it, as layouts/lumacrew also holds
        // team_kj.json, so the full set is written again before the next case.
        fs::remove_all(src() / fs::path(c.file).parent_path());
        writeFixtureSources(src());
    }
    // Success now shows that the failed builds left nothing behind that spoils a later one.
    build();
    EXPECT_TRUE(ok_);
    EXPECT_FALSE(fs::exists(out() / "lumacrew/bad.json"));
}

}  // namespace
}  // namespace assetc::test
