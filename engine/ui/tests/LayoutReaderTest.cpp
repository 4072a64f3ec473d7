/*
 * Checks that a JSON layout file becomes a widget tree with the right types, properties and
 * defaults, and that faulty documents produce no tree but a single log line. Each test writes its
 * pictures and layouts into the fixture's temp directory, reads them by relative name through the
 * layout reader, then inspects the result with getChildByTag or the Helper searches. Pictures and
 * sprite frames have to exist before the layout that refers to them is read. Depth and widget
 * count are tested on both sides of their limits, 64 levels and 10000 widgets.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/tests/UiFixture.h"

namespace engine::testing {
namespace {

class LayoutReaderTest : public UiTest {
protected:
    // A layout document around `root`.
    static std::string document(const std::string& root) {
        // `root` is pasted in unescaped, so it must be JSON text itself. Broken fragments can
        // therefore be passed through to the reader, while the version and design size around them
        // stay valid.
        return R"({"version": 1, "designWidth": 960, "designHeight": 540, "root": )" + root + "}";
    }
};

// Walks one nested document from the root down. Properties left out of the JSON are checked as
// carefully as those given, because the defaults differ by type: the Panel is expected at anchor
// (0, 0) with touch off, the ImageView at anchor (0.5, 0.5), and the Button with touch on.
TEST_F(LayoutReaderTest, BuildsTheTreeWithItsPropertiesAndDefaults) {
    writePicture("pic/board.png", 400, 300, kBlue);
    writePicture("pic/btn.png", 80, 40, kRed);
    writePicture("pic/digits.png", 100, 20, kWhite);
    writeFile("lay/a.json",
              document(R"({"type": "Panel", "name": "root", "width": 960, "height": 540,
      "children": [
        {"type": "ImageView", "tag": 249, "name": "board", "x": 480, "y": 270, "image": "pic/board.png",
         "children": [
           {"type": "Button", "tag": 774, "x": 10, "y": 20, "scaleX": 0.5, "scaleY": 2, "rotation": 30,
            "zOrder": 3, "opacity": 1, "normal": "pic/btn.png", "pressed": "", "disabled": ""},
           {"type": "ImageView", "tag": 5, "image": "pic/btn.png", "width": 160, "anchorX": 0,
            "visible": false, "touchEnabled": true},
           {"type": "TextAtlas", "tag": 257, "text": "12", "charMap": "pic/digits.png",
            "itemWidth": 10, "itemHeight": 20, "startChar": "0"}]}]})"));
    Widget* root = LayoutReader::widgetFromJsonFile("lay/a.json");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->typeName(), "Panel");
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(root->getContentSize(), (Size{960, 540}));
    EXPECT_FALSE(root->isTouchEnabled());

    auto* board = dynamic_cast<ImageView*>(root->getChildByTag(249));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    // The document gives the board no width or height, so its size has to come from the 400 x 300
    // picture.
    EXPECT_EQ(board->getContentSize(), (Size{400, 300}));
    EXPECT_EQ(board->textureName(), "pic/board.png");
    EXPECT_EQ(root->getChildByTag(774), nullptr);  // not a direct child

    auto* button = dynamic_cast<Button*>(Helper::seekWidgetByTag(root, 774));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), (Vec2{10, 20}));
    EXPECT_EQ(button->getScaleX(), 0.5f);
    EXPECT_EQ(button->getScaleY(), 2.0f);
    EXPECT_EQ(button->getRotation(), 30.0f);
    EXPECT_EQ(button->getLocalZOrder(), 3);
    // An opacity of 1 is the integer 1 on the 0 to 255 scale, not a fraction meaning fully opaque.
    EXPECT_EQ(button->getOpacity(), 1);
    // The content size stays that of the 80 x 40 picture although the scale is 0.5 by 2. Scale is
    // kept apart and is not multiplied into the size.
    EXPECT_EQ(button->getContentSize(), (Size{80, 40}));
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_STREQ(button->typeName(), "Button");
    EXPECT_EQ(button->textureName(), "pic/btn.png");

    Widget* stretched = Helper::seekWidgetByTag(root, 5);
    ASSERT_NE(stretched, nullptr);
    // Width and height fall back separately: 160 is given in the document, and 40 comes from the
    // 80 x 40 picture.
    EXPECT_EQ(stretched->getContentSize(), (Size{160, 40}));  // height from the picture
    // Only anchorX is given, so the y half keeps the ImageView default of 0.5.
    EXPECT_EQ(stretched->getAnchorPoint(), (Vec2{0, 0.5f}));
    EXPECT_FALSE(stretched->isVisible());
    EXPECT_TRUE(stretched->isTouchEnabled());
    // A fixed size survives a new picture.
    static_cast<ImageView*>(stretched)->loadTexture("pic/board.png");
    EXPECT_EQ(stretched->getContentSize(), (Size{160, 40}));

    auto* atlas = dynamic_cast<TextAtlas*>(Helper::seekWidgetByTag(root, 257));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "12");
    // Two characters in cells of 10 x 20 make 2 * 10 = 20 wide and 20 high.
    EXPECT_EQ(atlas->getContentSize(), (Size{20, 20}));
    EXPECT_EQ(Helper::seekWidgetByName(root, "board"), board);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 999), nullptr);
}

// Pins down two different search orders. The Helper search descends into a child before moving to
// its next sibling and follows the order of the document, while getChildByTag looks at direct
// children in z order. Both tags are duplicated on purpose, so the name of the widget found
// reveals which order was used.
TEST_F(LayoutReaderTest, LookupsGoDepthFirstInDocumentOrderWhateverTheZOrder) {
    writeFile("order.json", document(R"({"type": "Panel", "children": [
        {"type": "Panel", "name": "first", "zOrder": 9, "children": [
           {"type": "Panel", "tag": 7, "name": "deep"}]},
        {"type": "Panel", "tag": 7, "name": "shallow", "zOrder": -1},
        {"type": "Panel", "tag": 8, "name": "a", "zOrder": 5},
        {"type": "Panel", "tag": 8, "name": "b", "zOrder": 1}]})"));
    Widget* root = LayoutReader::widgetFromJsonFile("order.json");
    ASSERT_NE(root, nullptr);
    // "deep" is found although it lies a level lower than "shallow", because its parent "first"
    // comes earlier in the document. The parent's zOrder of 9 would put it last if z order
    // counted.
    EXPECT_EQ(Helper::seekWidgetByTag(root, 7)->getName(), "deep");
    EXPECT_EQ(Helper::seekWidgetByTag(root, 8)->getName(), "a");
    // Direct children are looked up in drawing (z) order, as any node's.
    EXPECT_EQ(root->getChildByTag(7)->getName(), "shallow");
    // "b" has zOrder 1 and "a" has 5, so "b" comes first here, the reverse of the Helper result
    // for the same tag.
    EXPECT_EQ(root->getChildByTag(8)->getName(), "b");
}

// With resourceType "frame" a picture name is looked up among the loaded sprite frames. No file
// called knob.png is written, so the button can get its picture from the sheet alone.
TEST_F(LayoutReaderTest, FramePicturesComeFromTheSpriteFrameCache) {
    writePicture("sheet.png", 64, 32, kGreen);
    writeFile("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>knob.png</key><dict><key>x</key><integer>32</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>30</integer><key>height</key><integer>20</integer></dict>
  </dict>
  <key>metadata</key><dict><key>version</key><integer>1</integer>
    <key>width</key><integer>64</integer><key>height</key><integer>32</integer></dict>
</dict></plist>)");
    // The sheet must be registered before the layout is read, since the layout names the frame but
    // not the sheet that holds it.
    ASSERT_TRUE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    writeFile("frames.json", document(R"({"type": "Button", "tag": 1, "resourceType": "frame",
        "normal": "knob.png"})"));
    Widget* button = LayoutReader::widgetFromJsonFile("frames.json");
    ASSERT_NE(button, nullptr);
    // The size is that of the 30 x 20 frame, not of the 64 x 32 sheet it is cut from.
    EXPECT_EQ(button->getContentSize(), (Size{30, 20}));
    EXPECT_EQ(button->textureName(), "knob.png");
}

// Each broken document: one log line naming the file and the fault, and no tree.
TEST_F(LayoutReaderTest, BrokenLayoutsAreRefusedWithOneLineNamingTheFileAndTheFault) {
    // One panel wrapped 64 times gives 65 levels, one more than the limit. Building from the
    // inside out keeps the brackets balanced, so depth is the only fault.
    std::string deep = R"({"type": "Panel"})";
    for (int i = 0; i < 64; ++i) deep = R"({"type": "Panel", "children": [)" + deep + "]}";
    std::string many = R"({"type": "Panel", "children": [)";
    // The root, these 10000 children and the last one added below make 10002 widgets, just past
    // the limit of 10000.
    for (int i = 0; i < 10000; ++i) many += R"({"type": "Panel"},)";
    many += R"({"type": "Panel"}]})";
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    // `says` is a fragment the log line must contain: the offending key, the value found, or the
    // path to the widget. Paths count children from zero, so "root/children[0]/children[0]" is the
    // first child of the first child. A new validation rule in the reader should get a row here.
    const std::vector<Case> cases = {
        {"not-json", "{\"version\": 1, ", "not valid JSON"},
        {"array", "[1, 2]", "JSON object"},
        {"version",
         R"({"version": 2, "designWidth": 960, "designHeight": 540, "root": {"type": "Panel"}})",
         "unknown version 2"},
        {"design",
         R"({"version": 1, "designWidth": "wide", "designHeight": 540, "root": {"type": "Panel"}})",
         "designWidth"},
        {"no-root", R"({"version": 1, "designWidth": 960, "designHeight": 540})", "root"},
        {"no-type", document(R"({"tag": 3})"), "\"type\""},
        {"unknown-type", document(R"({"type": "Slider"})"), "unknown widget type \"Slider\""},
        {"child-not-object", document(R"({"type": "Panel", "children": [3]})"), "root/children[0]"},
        {"tag-string", document(R"({"type": "Panel", "tag": "7"})"), "\"tag\""},
        {"tag-fraction", document(R"({"type": "Panel", "tag": 7.5})"), "\"tag\""},
        {"opacity", document(R"({"type": "Panel", "opacity": 256})"), "\"opacity\""},
        {"huge-x", document(R"({"type": "Panel", "x": 1e9})"), "\"x\""},
        {"negative-width", document(R"({"type": "Panel", "width": -5})"), "\"width\""},
        {"visible-number", document(R"({"type": "Panel", "visible": 1})"), "\"visible\""},
        {"colour", document(R"({"type": "Panel", "color": [1, 2]})"), "\"color\""},
        {"start-char", document(R"({"type": "TextAtlas", "startChar": "01"})"), "\"startChar\""},
        {"cell-size", document(R"({"type": "TextAtlas", "itemWidth": 0})"), "\"itemWidth\""},
        {"resource-type", document(R"({"type": "ImageView", "resourceType": "web"})"),
         "\"resourceType\""},
        {"children-object", document(R"({"type": "Panel", "children": {}})"), "\"children\""},
        {"deep-child", document(R"({"type": "Panel", "children": [{"type": "Panel", "tag": 4,
           "children": [{"type": "Button", "normal": 5}]}]})"),
         "root/children[0]/children[0]"},
        {"too-deep", document(deep), "deeper than 64"},
        {"brackets", std::string(100000, '['), "deeper than"},
        {"too-many", document(many), "more than 10000 widgets"},
        {"empty", "", "the file is empty"},
    };
    for (const Case& c : cases) {
        std::string file = std::string(c.name) + ".json";
        writeFile(file, c.content);
        // Made anew in each round and after the file is written, so the line count covers this one
        // read.
        LogCapture capture;
        EXPECT_EQ(LayoutReader::widgetFromJsonFile(file), nullptr) << c.name;
        // ASSERT rather than EXPECT, because the lines below index element 0, which must exist. A
        // failure here ends the whole test, not just this case.
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_NE(capture.lines()[0].find(file), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.says), std::string::npos) << capture.lines()[0];
    }
    LogCapture capture;
    EXPECT_EQ(LayoutReader::widgetFromJsonFile("nowhere.json"), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("nowhere.json: file not found"), std::string::npos);
}

// Repeated reads of a missing layout must not flood the log, yet the miss must not be remembered
// as a final answer: once the file appears, the same name has to load.
TEST_F(LayoutReaderTest, AMissingLayoutIsLoggedTheFirstTimeOnly) {
    LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LayoutReader::widgetFromJsonFile("gone.json"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    writeFile("gone.json", document(R"({"type": "Panel", "tag": 7})"));
    EXPECT_NE(LayoutReader::widgetFromJsonFile("gone.json"), nullptr);
}

// The accepting side of the depth and count limits. Together with the refusals above, it catches a
// check that is off by one.
TEST_F(LayoutReaderTest, TheLimitsThemselvesAreAccepted) {
    std::string deep = R"({"type": "Panel", "tag": 64})";
    // The innermost panel has tag 64 and the loop wraps it in tags 63 down to 1, so a tag equals
    // its level and the tree is exactly 64 deep.
    for (int i = 63; i >= 1; --i)
        deep =
            R"({"type": "Panel", "tag": )" + std::to_string(i) + R"(, "children": [)" + deep + "]}";
    writeFile("deep.json", document(deep));
    Widget* root = LayoutReader::widgetFromJsonFile("deep.json");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(Helper::seekWidgetByTag(root, 64), nullptr);

    std::string many = R"({"type": "Panel", "children": [)";
    // The root, 9998 plain children and the tagged one make exactly 10000 widgets, of which 9999
    // are children.
    for (int i = 0; i < 9998; ++i) many += R"({"type": "Panel"},)";
    many += R"({"type": "Panel", "tag": 42}]})";
    writeFile("many.json", document(many));
    root = LayoutReader::widgetFromJsonFile("many.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 9999u);
    EXPECT_NE(root->getChildByTag(42), nullptr);
}

}  // namespace
}  // namespace engine::testing
