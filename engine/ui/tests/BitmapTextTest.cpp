/*
 * Tests bitmap-font and character-map labels from font parsing to rendered pixels. The fixture
 * writes a small font with three characters and one kerning pair, and its numbers are the source
 * of the positions expected below. Layout results are compared as rectangles, drawing is checked
 * by reading single pixels of a rendered scene, and faults are checked through captured log lines.
 * Rectangles and pixels both count y upwards from the bottom.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/tests/UiFixture.h"

namespace engine::testing {
namespace {

const std::string kCommon = "common lineHeight=16 base=13 scaleW=64 scaleH=64 pages=1 packed=0\n";
const std::string kPage = "page id=0 file=\"f_0.png\"\n";
// 'A' (65) and 'V' (86) have the same box but differ in xoffset and xadvance, so mixing them up
// shifts a result. The space (32) has an advance and no box, and the kerning pair is A followed by
// V only.
const std::string kChars =
    "chars count=3\n"
    "char id=65   x=0   y=0  width=10 height=12 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=15\n"
    "char id=86   x=10  y=0  width=10 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=32   x=0   y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

class BitmapTextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // All white, so a pixel covered by a glyph reads white and an uncovered one keeps the
        // black background.
        writePicture("fonts/f_0.png", 64, 64, kWhite);
        writeFile("fonts/f.fnt",
                  "info face=\"Round Hand\" size=14 bold=0\n" + kCommon + kPage + kChars);
    }
};

TEST_F(BitmapTextTest, GlyphsArePlacedByOffsetAdvanceAndKerning) {
    BMFont* font = BMFont::load("fonts/f.fnt");
    ASSERT_NE(font, nullptr);
    // The same pointer means that the second load reused the first font instead of parsing the
    // file again.
    EXPECT_EQ(font, BMFont::load("fonts/f.fnt"));
    EXPECT_EQ(font->lineHeight(), 16);
    EXPECT_EQ(font->base(), 13);
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    // Kerning depends on the order of the pair.
    EXPECT_EQ(font->kerning('V', 'A'), 0);

    BMFont::Layout layout = font->layoutText("AV A");
    ASSERT_EQ(layout.quads.size(), 3u);  // the space draws nothing
    // The font measures yoffset from the top of the line, the layout from the bottom: 16 - 2 - 12
    // = 2. The x is the xoffset, 1.
    EXPECT_EQ(layout.quads[0].local, (Rect{1, 2, 10, 12}));
    EXPECT_EQ(layout.quads[0].texRectPx, (Rect{0, 0, 10, 12}));
    EXPECT_EQ(layout.quads[1].local, (Rect{9, 2, 10, 12}));  // pen 11, kerned by -2
    EXPECT_EQ(layout.quads[1].texRectPx, (Rect{10, 0, 10, 12}));
    EXPECT_EQ(layout.quads[2].local, (Rect{25, 2, 10, 12}));  // 9 + 10 + 5 + 1
    // The last pen position is 9 + 10 + 5 = 24, and the advance of 'A' makes it 35. The width
    // therefore counts advances and not the edge of the last glyph box.
    EXPECT_EQ(layout.size, (Size{35, 16}));

    layout = font->layoutText("A\nAV");
    ASSERT_EQ(layout.quads.size(), 3u);
    // With two lines the text is 32 high and the first line is the upper one: 32 - 2 - 12 = 18.
    EXPECT_EQ(layout.quads[0].local, (Rect{1, 18, 10, 12}));
    EXPECT_EQ(layout.quads[1].local, (Rect{1, 2, 10, 12}));
    // The second line is the wider one: 11 - 2 + 10 = 19, against 11 for the first.
    EXPECT_EQ(layout.size, (Size{19, 32}));  // the kerned second line

    LogCapture capture;
    // The font has no 'Z'. Both are dropped without an advance, so the second 'A' lands at 11 + 1
    // = 12.
    layout = font->layoutText("AZZA");
    EXPECT_EQ(layout.quads.size(), 2u);
    EXPECT_EQ(layout.quads[1].local.origin.x, 12);
    EXPECT_EQ(capture.lines().size(), 1u);  // once per missing character
}

TEST_F(BitmapTextTest, TextBMFontSizesToItsTextAndDrawsTheGlyphs) {
    Scene* scene = startScene();
    TextBMFont* label = TextBMFont::create("AV A", "fonts/f.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{35, 16}));
    EXPECT_EQ(label->textureName(), "fonts/f.fnt");
    // With the anchor at the corner, a glyph's layout position plus 100 is its place on screen.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    auto picture = renderScene();
    // The first 'A' covers x 101 to 111 and y 102 to 114.
    EXPECT_EQ(picture->readPixel(105, 108), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(picture->readPixel(122, 108), (Color4B{0, 0, 0, 255}));  // the space
    // The last 'A' starts at 100 + 25, so it covers x 125 to 135.
    EXPECT_EQ(picture->readPixel(130, 108), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(picture->readPixel(105, 100), (Color4B{0, 0, 0, 255}));  // below the glyph

    label->setString("A");
    EXPECT_EQ(label->getContentSize(), (Size{11, 16}));
    // The pixel that was white under the last 'A' is black again, so the old quads are gone after
    // setString.
    EXPECT_EQ(renderScene()->readPixel(130, 108), (Color4B{0, 0, 0, 255}));
}

TEST_F(BitmapTextTest, LayoutsMakeBitmapFontLabels) {
    // The layout gives no width or height, so the label has to size itself from the text.
    writeFile("label.json", R"({"version": 1, "designWidth": 960, "designHeight": 540, "root":
        {"type": "TextBMFont", "tag": 30, "x": 100, "y": 500, "font": "fonts/f.fnt", "text": "AV"}})");
    Widget* label = LayoutReader::widgetFromJsonFile("label.json");
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->typeName(), "TextBMFont");
    EXPECT_EQ(static_cast<TextBMFont*>(label)->getString(), "AV");
    // The advance of 'A', the kerning and the advance of 'V': 11 - 2 + 10 = 19.
    EXPECT_EQ(label->getContentSize(), (Size{19, 16}));
    EXPECT_EQ(label->textureName(), "fonts/f.fnt");
}

TEST_F(BitmapTextTest, BrokenFontsGiveNothingAndOneLineNamingTheFile) {
    // A valid character line, so that a case using it fails only for the fault it is meant to
    // show.
    const std::string okChar =
        "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=10\n";
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"no-common", kPage + okChar, "one common line"},
        {"two-commons", kCommon + kCommon + kPage, "one common line"},
        {"zero-line-height", "common lineHeight=0 base=0\n" + kPage, "lineHeight"},
        {"no-page", kCommon + okChar, "one page line"},
        {"two-pages", kCommon + kPage + kPage, "one page line"},
        {"pages-2", "common lineHeight=16 base=13 pages=2\n" + kPage, "one page"},
        {"page-id", kCommon + "page id=1 file=\"f_0.png\"\n", "page id"},
        {"page-climbs", kCommon + "page id=0 file=\"../f_0.png\"\n", "beside the font"},
        {"page-missing", kCommon + "page id=0 file=\"gone.png\"\n", "gone.png not found"},
        {"unclosed-quote", kCommon + "page id=0 file=\"f_0.png\n", "unclosed quote"},
        {"char-field", kCommon + kPage + "char id=65 x=0 y=0 width=10 height=12\n",
         "line 3: char needs"},
        {"char-text",
         kCommon + kPage + "char id=A x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
         "char needs"},
        {"char-outside",
         kCommon + kPage +
             "char id=66 x=60 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=1\n",
         "character 66 leaves"},
        {"char-twice", kCommon + kPage + okChar + okChar, "listed twice"},
        {"kerning", kCommon + kPage + okChar + "kerning first=65 second=65\n", "kerning needs"},
        {"empty", "", "the file is empty"},
    };
    for (const Case& c : cases) {
        // Each case has a file name of its own, so a result remembered for one font cannot answer
        // for another.
        std::string file = std::string("fonts/") + c.name + ".fnt";
        writeFile(file, c.content);
        // Made anew in each round, so the count of one line covers this case alone.
        LogCapture capture;
        EXPECT_EQ(BMFont::load(file), nullptr) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_NE(capture.lines()[0].find(file), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.says), std::string::npos) << capture.lines()[0];
    }
    LogCapture capture;
    TextBMFont* label = TextBMFont::create("AAA", "fonts/nowhere.fnt");
    // Changing the text lays out again but does not load the font again, so no second line is
    // logged.
    label->setString("AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    ASSERT_EQ(capture.lines().size(), 1u);  // a broken font is reported once
    EXPECT_NE(capture.lines()[0].find("fonts/nowhere.fnt: file not found"), std::string::npos);
}

TEST_F(BitmapTextTest, TextAtlasCutsCellsFromTheStartCharacterOn) {
    // Six cells of 10 x 20 in two rows: "0" red, "1" green, "2" blue, "3" white, "4", "5".
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 40, 32, SDL_PIXELFORMAT_RGBA32);
    // Indexed by cell number. Neighbouring cells differ in colour, so a cell cut from the wrong
    // place shows up in the pixel read.
    SDL_Color colours[6] = {kRed, kGreen, kBlue, kWhite, kRed, kGreen};
    for (int i = 0; i < 6; ++i) {
        // Cell 4 goes to column 1, row 1, at (10, 20), the same order in which TextAtlas counts
        // cells.
        SDL_Rect cell{(i % 3) * 10, (i / 3) * 20, 10, 20};
        SDL_FillRect(s, &cell,
                     SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, 255));
    }
    std::string map = (dir / "digits.png").string();
    ASSERT_EQ(IMG_SavePNG(s, map.c_str()), 0);
    SDL_FreeSurface(s);

    Scene* scene = startScene();
    TextAtlas* label = TextAtlas::create();
    label->setProperty("2130", "digits.png", 10, 20, "0");
    // Four characters of 10 give a width of 40; the height is one cell.
    EXPECT_EQ(label->getContentSize(), (Size{40, 20}));
    label->setAnchorPoint({0, 0});
    label->setPosition(200, 200);
    scene->addChild(label);
    label->setString("23:9");  // ':' is cell 10: outside the map, left empty
    auto picture = renderScene();
    // '2' is the third cell of the top row, blue.
    EXPECT_EQ(picture->readPixel(205, 210), (Color4B{0, 0, 255, 255}));
    // '3' is the first cell of the second row, so white here shows that counting goes on from one
    // row to the next.
    EXPECT_EQ(picture->readPixel(215, 210), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(picture->readPixel(225, 210), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(picture->readPixel(235, 210), (Color4B{0, 0, 0, 255}));  // '9' is past the 6 cells

    LogCapture capture;
    TextAtlas* broken = TextAtlas::create();
    // A cell width of 0 is refused before the map is loaded. The picture itself is fine, so the
    // log line can only come from the cell size.
    broken->setProperty("12", "digits.png", 0, 20, "0");
    EXPECT_EQ(broken->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(capture.contains("digits.png"));
}

}  // namespace
}  // namespace engine::testing
