// The asset compiler's validator and the game's readers share one set of format rules. These
// tables hold them to it: each file must get the same verdict from `assetc validate` and from
// the engine reader the game loads it with, so a rule changed on one side only fails here.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/tests/UiFixture.h"
#include "tools/assetc/Validator.h"

namespace {

// One text and the verdict that both sides have to give on it. The name appears in the failure
// trace and is the quickest way to find the case.
struct Case {
    const char* name;
    std::string text;
    bool valid;
};

// The comma goes before each item except the first, so 3 items give "x,x,x". A count of 0 gives an
// empty string, which still makes a valid empty list between brackets.
std::string repeated(const std::string& item, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + item;
    return list;
}

// Supplies a correct header, so a case built with it can only be refused for its root. Cases about
// the header itself write out the full text instead.
std::string layout(const std::string& root) {
    return R"({"version": 1, "designWidth": 960, "designHeight": 540, "root": )" + root + "}";
}

// The innermost panel is already level 1, so the loop wraps depth - 1 times: 64 gives one panel
// inside 63 others.
std::string nestedPanels(int depth) {
    std::string widget = R"({"type": "Panel"})";
    for (int i = 1; i < depth; ++i) widget = R"({"type": "Panel", "children": [)" + widget + "]}";
    return widget;
}

// count includes the root, so panels(10000) is one parent with 9999 children. They lie side by
// side, which keeps the depth at 2 and leaves the widget limit as the only one tested.
std::string panels(int count) {
    return R"({"type": "Panel", "children": [)" + repeated(R"({"type": "Panel"})", count - 1) +
           "]}";
}

std::vector<Case> layoutCases() {
    // Several fields sit on the edge of their range: opacity 0, width 0, rotation -100000,
    // itemWidth 1 and itemHeight 100000. The "future" field makes sure that both sides ignore a
    // key they do not know instead of refusing the file.
    const std::string everyWidget =
        R"({"type": "Panel", "name": "root", "width": 960, "height": 540,
        "color": [10, 20, 30], "backgroundOpacity": 128, "backgroundImage": "pic/a.png",
        "future": {"ignored": true}, "children": [
        {"type": "ImageView", "tag": 249, "x": 480, "y": 270, "image": "pic/a.png", "opacity": 0,
         "zOrder": -3, "visible": false, "width": 0, "rotation": -100000, "scaleX": 0.5},
        {"type": "Button", "tag": 774, "normal": "pic/a.png", "pressed": "pic/a.png", "disabled": "",
         "touchEnabled": true, "anchorX": 0, "anchorY": 1},
        {"type": "TextAtlas", "tag": 257, "text": "12", "charMap": "pic/a.png", "itemWidth": 1,
         "itemHeight": 100000, "startChar": "0"}]})";
    // Limits come in pairs, one case on the limit and one just past it: 64 and 65 levels, 10000
    // and 10001 widgets. The tag beyond int is 2^64 - 1, which would turn into -1 if it were
    // converted before its range is checked. The 100000 open brackets are invalid JSON and also
    // put pressure on a parser that recurses once per bracket. A new format rule needs its case
    // here, or the two sides can drift apart on it unnoticed.
    return {
        {"every widget type and field", layout(everyWidget), true},
        {"64 levels deep", layout(nestedPanels(64)), true},
        {"10000 widgets", layout(panels(10000)), true},
        {"empty file", "", false},
        {"not JSON", R"({"version": 1, )", false},
        {"not an object", "[1, 2]", false},
        {"version 2",
         R"({"version": 2, "designWidth": 960, "designHeight": 540, "root": {"type": "Panel"}})",
         false},
        {"version as text",
         R"({"version": "1", "designWidth": 960, "designHeight": 540, "root": {"type": "Panel"}})",
         false},
        {"design width 0",
         R"({"version": 1, "designWidth": 0, "designHeight": 540, "root": {"type": "Panel"}})",
         false},
        {"design height huge",
         R"({"version": 1, "designWidth": 960, "designHeight": 1e6, "root": {"type": "Panel"}})",
         false},
        {"no root", R"({"version": 1, "designWidth": 960, "designHeight": 540})", false},
        {"no type", layout(R"({"tag": 3})"), false},
        {"unknown type", layout(R"({"type": "Slider"})"), false},
        {"child not an object", layout(R"({"type": "Panel", "children": [3]})"), false},
        {"children not a list", layout(R"({"type": "Panel", "children": {}})"), false},
        {"tag as text", layout(R"({"type": "Panel", "tag": "7"})"), false},
        {"tag a fraction", layout(R"({"type": "Panel", "tag": 7.5})"), false},
        {"tag beyond int", layout(R"({"type": "Panel", "tag": 18446744073709551615})"), false},
        {"opacity 256", layout(R"({"type": "Panel", "opacity": 256})"), false},
        {"background opacity -1", layout(R"({"type": "Panel", "backgroundOpacity": -1})"), false},
        {"x beyond the limit", layout(R"({"type": "Panel", "x": 1e9})"), false},
        {"negative width", layout(R"({"type": "Panel", "width": -5})"), false},
        {"visible as a number", layout(R"({"type": "Panel", "visible": 1})"), false},
        {"colour of two", layout(R"({"type": "Panel", "color": [1, 2]})"), false},
        {"colour beyond 255", layout(R"({"type": "Panel", "color": [0, 0, 300]})"), false},
        {"start char of two", layout(R"({"type": "TextAtlas", "startChar": "01"})"), false},
        {"cell width 0", layout(R"({"type": "TextAtlas", "itemWidth": 0})"), false},
        {"cell height a fraction", layout(R"({"type": "TextAtlas", "itemHeight": 2.5})"), false},
        {"unknown resource type", layout(R"({"type": "ImageView", "resourceType": "web"})"), false},
        {"picture not a string",
         layout(R"({"type": "Panel", "children": [{"type": "Button", "normal": 5}]})"), false},
        {"65 levels deep", layout(nestedPanels(65)), false},
        {"10001 widgets", layout(panels(10001)), false},
        {"nested brackets", std::string(100000, '['), false},
    };
}

// Both arguments are the inside of a list, without brackets. An empty string gives an empty list,
// which is fine for animations but is refused for bones.
std::string armature(const std::string& bones, const std::string& animations) {
    return R"({"version": 1, "name": "f", "bones": [)" + bones + R"(], "animations": [)" +
           animations + "]}";
}

// Extra fields follow the defaults, and the comma is added only when there are some. A field given
// here that also has a default appears twice, so "frameRate": 0 is tested as 0 only if the parser
// keeps the later of two equal keys.
std::string animation(const std::string& fields) {
    return R"({"name": "w", "frameRate": 24, "duration": 24)" +
           (fields.empty() ? "" : ", " + fields) + "}";
}

// The track belongs to bone "a", so the armature around it has to contain a bone of that name.
// Otherwise the case would be refused for an unknown bone and not for its keys.
std::string track(const std::string& keys) {
    return animation(R"("tracks": {"a": [)" + keys + "]}");
}

// The names b0, b1 and so on differ, so a long list can only break the rule on the number of bones
// and not the one on repeated names.
std::string bones(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i) + "\"}";
    return list;
}

// Each entry has its own name and the duration that the format demands, which leaves the number of
// animations as the only thing under test.
std::string animations(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"name": "a)" + std::to_string(i) +
                R"(", "duration": 1})";
    return list;
}

// The frames rise by one from 0, because equal or falling frames are refused. With 100000 keys
// they run to 99999, far past the animation's duration of 24, and the file still counts as valid.
std::string keyframes(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"frame": )" + std::to_string(i) + "}";
    return list;
}

std::vector<Case> armatureCases() {
    // The smallest bone the format accepts: a name and nothing else. The animation cases use it so
    // that their bones are not the reason for a refusal.
    const std::string a = R"({"name": "a"})";
    // The parent "body" stands before "head", as the order rule demands. The values include edges
    // that have to pass: opacity 0 and 255, a keyframe on the last frame, 24, and an animation of
    // duration 0. The second animation leaves out frameRate, loop and tracks, so those are
    // optional.
    const std::string full = R"({"version": 1, "name": "T-Rex",
      "bones": [
        {"name": "body", "parent": "", "x": 0, "y": 60, "rotation": 0, "scaleX": 1, "scaleY": 1,
         "z": 0, "display": "trex_body.png", "anchorX": 0.5, "anchorY": 0.5},
        {"name": "head", "parent": "body", "x": 10, "y": 50, "z": 1, "display": "trex_head.png",
         "anchorX": 0.5, "anchorY": 0.2}],
      "animations": [
        {"name": "walk", "frameRate": 24, "loop": true, "duration": 24, "tracks": {
          "head": [{"frame": 0, "rotation": -5, "opacity": 0}, {"frame": 12, "rotation": 5, "x": -3},
                   {"frame": 24, "rotation": -5, "scaleY": 1.5, "opacity": 255}]}},
        {"name": "rest", "duration": 0}]})";
    // As with the layouts, a limit is tested on both sides: 256 and 257 bones, 64 and 65
    // animations, 100000 and 100001 keyframes. The fractions 1.5 and 2.5 would become whole,
    // acceptable numbers if they were cut off, so both readers have to refuse them before
    // converting. "frame twice" shows that frames have to rise strictly, not merely stay in order.
    return {
        {"every field", full, true},
        {"256 bones", armature(bones(256), ""), true},
        {"64 animations", armature(a, animations(64)), true},
        {"100000 keyframes", armature(a, track(keyframes(100000))), true},
        {"not JSON", R"({"version": 1, "name": )", false},
        {"not an object", "[1, 2]", false},
        {"version 2", R"({"version": 2, "name": "f", "bones": [{"name": "a"}], "animations": []})",
         false},
        {"version a fraction",
         R"({"version": 1.5, "name": "f", "bones": [{"name": "a"}], "animations": []})", false},
        {"no name", R"({"version": 1, "bones": [{"name": "a"}], "animations": []})", false},
        {"no bones", R"({"version": 1, "name": "f", "animations": []})", false},
        {"empty bones", armature("", ""), false},
        {"bones an object", R"({"version": 1, "name": "f", "bones": {}, "animations": []})", false},
        {"no animations", R"({"version": 1, "name": "f", "bones": [{"name": "a"}]})", false},
        {"257 bones", armature(bones(257), ""), false},
        {"65 animations", armature(a, animations(65)), false},
        {"100001 keyframes", armature(a, track(keyframes(100001))), false},
        {"bone without a name", armature(R"({"x": 1})", ""), false},
        {"bone named twice", armature(a + "," + a, ""), false},
        {"parent later", armature(R"({"name": "a", "parent": "b"}, {"name": "b"})", ""), false},
        {"parent not text", armature(R"({"name": "a", "parent": 0})", ""), false},
        {"number as text", armature(R"({"name": "a", "x": "3"})", ""), false},
        {"scale beyond the limit", armature(R"({"name": "a", "scaleX": 1e30})", ""), false},
        {"z a fraction", armature(R"({"name": "a", "z": 1.5})", ""), false},
        {"display not text", armature(R"({"name": "a", "display": 5})", ""), false},
        {"animation without a name", armature(a, R"({"duration": 1})"), false},
        {"animation named twice", armature(a, animation("") + "," + animation("")), false},
        {"frame rate 0", armature(a, animation(R"("frameRate": 0)")), false},
        {"loop as text", armature(a, animation(R"("loop": "yes")")), false},
        {"no duration", armature(a, R"({"name": "w"})"), false},
        {"negative duration", armature(a, R"({"name": "w", "duration": -1})"), false},
        {"duration a fraction", armature(a, R"({"name": "w", "duration": 2.5})"), false},
        {"tracks a list", armature(a, animation(R"("tracks": [])")), false},
        {"track of an unknown bone", armature(a, animation(R"("tracks": {"zz": []})")), false},
        {"keyframes not a list", armature(a, animation(R"("tracks": {"a": {}})")), false},
        {"keyframe without a frame", armature(a, track(R"({"x": 1})")), false},
        {"negative frame", armature(a, track(R"({"frame": -1})")), false},
        {"frame a fraction", armature(a, track(R"({"frame": 1.5})")), false},
        {"frames out of order", armature(a, track(R"({"frame": 5}, {"frame": 1})")), false},
        {"frame twice", armature(a, track(R"({"frame": 5}, {"frame": 5})")), false},
        {"opacity beyond 255", armature(a, track(R"({"frame": 0, "opacity": 300})")), false},
        {"rotation as text", armature(a, track(R"({"frame": 0, "rotation": "5"})")), false},
    };
}

// The validator looks at the whole directory and not at one file. A test therefore has to keep a
// single case in it at a time, or the verdict could belong to another file.
class FormatAgreementTest : public engine::testing::UiTest {
protected:
    // The validator's problems with the temp directory as a runtime tree, nothing required.
    std::vector<std::string> validatorProblems() { return assetc::validateTree(dir, {}); }

    // Puts the problems on separate lines, so a failed case shows why the validator refused the
    // file.
    static std::string joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

TEST_F(FormatAgreementTest, LayoutsPassTheValidatorExactlyWhenTheGameReadsThem) {
    // The case with every field names this picture, so its verdict rests on the layout and not on
    // a missing file.
    writePicture("pic/a.png", 8, 8, engine::testing::kRed);
    int n = 0;
    for (const Case& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        // A new name for each case, so a reader that remembered files by path could not answer
        // with the result of an earlier one.
        std::string file = "lumacrew/case" + std::to_string(n++) + ".json";
        writeFile(file, c.text);
        engine::LogCapture logs;  // the refusals are logged; the verdicts are what count here
        // A null widget is the game's refusal. Only acceptance is compared, so the two sides may
        // word their reasons differently.
        EXPECT_EQ(engine::LayoutReader::widgetFromJsonFile(file) != nullptr, c.valid);
        auto problems = validatorProblems();
        EXPECT_EQ(problems.empty(), c.valid) << joined(problems);
        // A refused layout left here would make the validator report problems for the next case as
        // well. The checks above are EXPECTs, so this line still runs after one of them fails.
        std::filesystem::remove(dir / file);
    }
}

TEST_F(FormatAgreementTest, ArmaturesPassTheValidatorExactlyWhenTheGameReadsThem) {
    // One path serves for all the cases because each write replaces the last text, so nothing has
    // to be removed in between. The first case calls itself T-Rex under this path and is still
    // valid, so the name inside need not match the folder.
    const std::string file = "picLMF/ani/f/f.ExportJson";
    for (const Case& c : armatureCases()) {
        SCOPED_TRACE(c.name);
        writeFile(file, c.text);
        engine::LogCapture logs;
        // The engine's parser gets the text directly, while the validator reads the file written
        // above. Both have to come from the same c.text for the comparison to mean anything.
        EXPECT_EQ(engine::parseArmatureData(c.text, file) != nullptr, c.valid);
        auto problems = validatorProblems();
        // No picture is written for the displays that the first case names, yet it has to come out
        // without problems.
        EXPECT_EQ(problems.empty(), c.valid) << joined(problems);
    }
}

}  // namespace
