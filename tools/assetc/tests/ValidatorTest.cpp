/*
 * Tests the validator against a real build. The suite writes the fixture sources and builds them
 * once into a shared tree; a test that needs damage copies that tree, breaks one thing in the copy
 * and looks for the message naming it. The validate helper runs both stages, loading the required
 * lists and then checking the tree, and returns their problems together. Two further tests write
 * their own small inputs, to check tags required under several parents and required lists that are
 * themselves malformed.
 */
#include "tools/assetc/AssetBuilder.h"
#include "tools/assetc/Validator.h"
#include "tools/assetc/tests/SourceTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace assetc::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One complete tree built once; each case breaks a copy of it.
class ValidatorTest : public ::testing::Test {
protected:
    // The directory must exist before sources() or complete() is called, since both go through
    // dir_. The sources have to be written before the build reads them.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        writeFixtureSources(sources());
        BuildContext ctx{sources(), complete(), kShift, 4};
        ASSERT_TRUE(buildAssets(ctx));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static fs::path sources() { return dir_->path() / "assets"; }
    static fs::path complete() { return dir_->path() / "complete"; }

    // Problems from loading the lists come first, then those found in the tree. A faulty list does
    // not stop the tree check, so one call can return both kinds.
    static std::vector<std::string> validate(const fs::path& tree, const fs::path& required) {
        Requirements req;
        std::vector<std::string> problems;
        loadRequirements(required, req, problems);
        auto found = validateTree(tree, req);
        problems.insert(problems.end(), found.begin(), found.end());
        return problems;
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }

    static TempDir* dir_;
};

// A pointer lets the directory be created in SetUpTestSuite and released in TearDownTestSuite
// instead of living as long as the program.
TempDir* ValidatorTest::dir_ = nullptr;

// The edit works on the parsed document in place, and the whole file is then rewritten. Text that
// is not valid JSON makes json::parse throw, which fails the test.
void editJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json j = json::parse(readText(file));
    edit(j);
    writeText(file, j.dump(1));
}

// Follows the fixture layout by position: the root's first child is the background, tag 249, whose
// child 0 is the picture with tag 12 and child 1 the button with tag 774. The result is a
// reference into layout, so assigning through it changes the document.
json& kjWidget(json& layout, int childOfBg) {
    return layout["root"]["children"][0]["children"][childOfBg];
}

TEST_F(ValidatorTest, CompleteTreePasses) {
    auto problems = validate(complete(), sources() / "required");
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ValidatorTest, EachMissingPieceIsNamed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& tree)> breakIt;
        const char* message;
    };
    // Each message is looked for as a part of the joined problems, because one break may cause
    // several. Losing tag 249, for example, is reported for the widget itself and again for the
    // children required under it.
    const Case cases[] = {
        {"required file removed", [](const fs::path& t) { fs::remove(t / "comm/musicOn.png"); },
         "comm/musicOn.png: file missing (required by menus.json)"},
        {"required layout removed",
         [](const fs::path& t) { fs::remove(t / "lumacrew/team_kj.json"); },
         "lumacrew/team_kj.json: layout missing"},
        {"tag removed",
         [](const fs::path& t) {
             // No other widget has tag 774, so the message adds that the tag is nowhere in the
             // layout. The wrong parent case below lacks that addition because its tag still
             // exists elsewhere.
             editJson(t / "lumacrew/team_kj.json", [](json& j) { kjWidget(j, 1)["tag"] = 775; });
         },
         "lumacrew/team_kj.json: tag 774 (Button) is not a direct child of tag 249 (no widget has "
         "that tag) "
         "(required by menus.json)"},
        {"root-level tag removed",
         [](const fs::path& t) {
             editJson(t / "lumacrew/team_kj.json",
                      [](json& j) { j["root"]["children"][0]["tag"] = 248; });
         },
         "lumacrew/team_kj.json: tag 249 (ImageView) missing (required by menus.json)"},
        {"parent tag removed",
         [](const fs::path& t) {
             // The edit is the same as in the case before, but this message comes from story.json,
             // which needs 249 as a parent.
             editJson(t / "lumacrew/team_kj.json",
                      [](json& j) { j["root"]["children"][0]["tag"] = 248; });
         },
         "lumacrew/team_kj.json: tag 12 (ImageView): parent tag 249 missing (required by "
         "story.json)"},
        {"wrong type",
         [](const fs::path& t) {
             editJson(t / "lumacrew/team_kj.json",
                      [](json& j) { kjWidget(j, 1)["type"] = "ImageView"; });
         },
         "lumacrew/team_kj.json: tag 774 is ImageView, expected Button"},
        {"wrong parent",
         [](const fs::path& t) {
             editJson(t / "lumacrew/team_kj.json", [](json& j) {
                 // The widget is copied to the end of the root's children before the original is
                 // erased. Appending keeps the background at index 0, which the next line relies
                 // on.
                 j["root"]["children"].push_back(kjWidget(j, 0));
                 j["root"]["children"][0]["children"].erase(0);
             });
         },
         "lumacrew/team_kj.json: tag 12 (ImageView) is not a direct child of tag 249 (required by "
         "story.json)"},
        {"animation removed",
         [](const fs::path& t) {
             // Index 1 is talk, the second animation in the fixture's rig.json.
             editJson(t / "picLMF/ani/T-Rex/T-Rex.ExportJson",
                      [](json& j) { j["animations"].erase(1); });
         },
         "armature T-Rex has no animation talk"},
        {"armature removed", [](const fs::path& t) { fs::remove_all(t / "picLMF/ani/T-Rex"); },
         "picLMF/ani/T-Rex/T-Rex.ExportJson: armature T-Rex missing"},
        {"sheet frame removed",
         [](const fs::path& t) {
             std::string plist = readText(t / "picLMF/plist/daren.plist");
             size_t at = plist.find("<key>x1.png</key>");
             // 17 is the length of the searched key element. If the text were not found, replace
             // would throw on the npos position, so the case cannot go on with an unchanged sheet.
             writeText(t / "picLMF/plist/daren.plist", plist.replace(at, 17, "<key>x9.png</key>"));
         },
         "picLMF/plist/daren.plist: frame x1.png missing"},
        {"bone frame missing from the armature sheet",
         [](const fs::path& t) {
             std::string plist = readText(t / "picLMF/ani/T-Rex/T-Rex0.plist");
             size_t at = plist.find("trex_head.png");
             // 13 is the length of trex_head.png. The armature description still names the old
             // frame, so the bone and its sheet no longer agree.
             writeText(t / "picLMF/ani/T-Rex/T-Rex0.plist", plist.replace(at, 13, "trex_hat.png"));
         },
         "frame trex_head.png of bone head missing"},
        {"layout picture missing", [](const fs::path& t) { fs::remove(t / "picLMF/bg/home.png"); },
         "root/children[0] (tag 249) image \"picLMF/bg/home.png\" is neither a file nor a sheet "
         "frame"},
        {"layout frame missing",
         [](const fs::path& t) { fs::remove(t / "picLMF/plist/daren.plist"); },
         "image \"fish1.png\" is neither a file nor a sheet frame"},
        {"layout font missing", [](const fs::path& t) { fs::remove(t / "comm/num.fnt"); },
         "font \"comm/num.fnt\" is neither a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir copy;
        // Every case starts from a fresh copy, so breaks do not add up and the shared tree stays
        // whole for the other tests. The required lists are read from the untouched sources.
        fs::copy(complete(), copy.path(), fs::copy_options::recursive);
        c.breakIt(copy.path());
        auto problems = validate(copy.path(), sources() / "required");
        EXPECT_NE(joined(problems).find(c.message), std::string::npos) << joined(problems);
    }
}

// Scenes fetch a parent first and then its child, so one tag may be required under several
// parents, each checked on its own.
TEST_F(ValidatorTest, ParentTagChecksTheChildrenOfThatParent) {
    TempDir t;
    // Builds a button with the given tag and, if asked, one picture with tag 0 inside it. Starting
    // children as an array keeps it an empty list, not null, when there is no badge.
    auto card = [](int tag, bool withBadge) {
        json c = {{"type", "Button"}, {"tag", tag}, {"children", json::array()}};
        if (withBadge) c["children"].push_back({{"type", "ImageView"}, {"tag", 0}});
        return c;
    };
    auto layout = [&](bool secondBadge) {
        // In nlohmann's brace syntax a list of string-keyed pairs becomes an object, while the
        // list of two cards becomes an array.
        json root = {{"type", "Panel"}, {"children", {card(1, true), card(2, secondBadge)}}};
        return json{{"version", 1}, {"designWidth", 960}, {"designHeight", 540}, {"root", root}}
            .dump();
    };
    // The required list and the layout share the name board.json. In the message checked below,
    // the first mention is the layout and the one in brackets is the list.
    writeText(t.path() / "required/board.json", R"({"layouts": {"board.json": [
        {"tag": 0, "type": "ImageView", "parentTag": 1}, {"tag": 0, "type": "ImageView", "parentTag": 2}]}})");
    writeText(t.path() / "tree/board.json", layout(true));
    auto problems = validate(t.path() / "tree", t.path() / "required");
    EXPECT_TRUE(problems.empty()) << joined(problems);

    // Only card 2 loses its badge. Tag 0 still exists under card 1, so a search of the whole
    // layout would miss the loss; exactly one problem must remain.
    writeText(t.path() / "tree/board.json", layout(false));
    problems = validate(t.path() / "tree", t.path() / "required");
    // This has to stop the test on failure, because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    EXPECT_EQ(
        problems[0],
        "board.json: tag 0 (ImageView) is not a direct child of tag 2 (required by board.json)");
}

TEST_F(ValidatorTest, MalformedRequirementsAreProblems) {
    TempDir required;
    // One file carries three mistakes: a string where an array belongs, a widget entry without a
    // tag, and an unknown key. All three must be reported, so loading may not stop at the first.
    writeText(required.path() / "bad.json",
              R"({"files": "comm/x.png", "layouts": {"a.json": [{"type": "Button"}]},
                                               "extras": []})");
    auto problems = validate(complete(), required.path());
    std::string all = joined(problems);
    EXPECT_NE(all.find("bad.json: \"files\" must be an array"), std::string::npos) << all;
    EXPECT_NE(all.find("bad.json: layout a.json: entry"), std::string::npos) << all;
    EXPECT_NE(all.find("bad.json: unknown key \"extras\""), std::string::npos) << all;
}

}  // namespace
}  // namespace assetc::test
