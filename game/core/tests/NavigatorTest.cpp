// The Navigator over a small table of its own: which row a trigger takes, what the target
// is built with, and that every way of not finding a scene changes nothing and says why.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "game/core/Navigator.h"
#include "testsupport/TraceCapture.h"

namespace {

// Runs the Navigator over a made-up flow and records what it does instead of showing scenes. A
// trigger, a home call or a checkpoint is looked up in the tables, the target's make function
// notes its name and argument in built, and the flow's change callback notes scene and turn in
// changes. A failed lookup or build must leave changes alone and write its reason to the log. The
// two lists are globals because plain function pointers fill them, so set-up has to empty them
// before each test.
struct Built {
    const char* name;
    int arg;
};

std::vector<Built> built;
std::vector<std::pair<engine::Scene*, Turn>> changes;
int changedWithArg = -1;  // the argument the last change's target was built with

template <const char* kName>
engine::Scene* make(int arg) {
    built.push_back({kName, arg});
    return engine::Scene::create();
}
// Stands for a scene whose build fails; it leaves no entry in built.
engine::Scene* broken(int) { return nullptr; }

// A string literal cannot be a template argument, so make<> needs these named arrays.
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kBoard[] = "Board";

const Navigator::SceneRow kScenes[] = {
    {kA, &make<kA>}, {kB, &make<kB>}, {kBoard, &make<kBoard>}, {"Broken", &broken}};
// Only the first row leads anywhere. "Missing" has no row in kScenes, and "Broken" has one whose
// function returns null, so the lookup and the build can fail separately.
const Navigator::ForwardRow kForward[] = {
    {"A", "win", "B", Turn::TileFade},
    {"A", "lose", "Missing", Turn::PageForward},
    {"B", "again", "Broken", Turn::None},
};
// Checkpoint 0 has a scene, and 1 is known but has none. Any other number lies outside the story.
const Navigator::CheckpointRow kCheckpoints[] = {{0, "A"}, {1, nullptr}};
// Board alone has a home row of its own; other scenes use the standard row given to install().
const Navigator::HomeRow kHomes[] = {{"Board", "A", Turn::PageBackward}};

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        built.clear();
        changes.clear();
        Navigator::install({kScenes,
                            kForward,
                            kCheckpoints,
                            kHomes,
                            {"", "Board", Turn::PageBackward},
                            [](engine::Scene* target, Turn turn, int arg) {
                                // Recording the change is all that happens, so the tests need no
                                // running director.
                                changes.emplace_back(target, turn);
                                changedWithArg = arg;
                            }});
    }
    void TearDown() override {
        Navigator::install({});
        // Releases the scenes that make() created. The raw pointers left in changes must not be
        // followed after this.
        engine::AutoreleasePool::instance().drain();
    }
    bool logged(const std::string& text) const { return trace_.logged(text); }

    testsupport::TraceCapture trace_{testsupport::TraceCapture::Logs::Join};
};

TEST_F(NavigatorTest, FollowBuildsTheRowsTargetWithTheArgumentAndTurnsToIt) {
    ASSERT_TRUE(Navigator::follow("A", "win", 4));
    ASSERT_EQ(built.size(), 1u);
    EXPECT_STREQ(built[0].name, "B");
    EXPECT_EQ(built[0].arg, 4);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes[0].first, nullptr);
    EXPECT_EQ(changes[0].second, Turn::TileFade);
    EXPECT_EQ(changedWithArg, 4);  // the change knows the target's argument too
}

TEST_F(NavigatorTest, NoRowNoSceneOrNoBuildChangesNothing) {
    struct Case {
        const char* from;
        const char* trigger;
        const char* log;
    };
    // The cases fail at different stages: no row for the trigger, no row for that scene, no scene
    // given, a target without a scene row, and a build that returns null.
    for (const Case& c :
         {Case{"A", "draw", "A has no row for draw"}, Case{"B", "win", "B has no row for win"},
          Case{nullptr, "win", "(none) has no row for win"},
          Case{"A", "lose", "no scene named Missing"},
          Case{"B", "again", "Broken could not be built"}}) {
        SCOPED_TRACE(c.log);
        // Otherwise a message from an earlier case could satisfy the check.
        trace_.clear();
        EXPECT_FALSE(Navigator::follow(c.from, c.trigger));
        EXPECT_TRUE(changes.empty());
        EXPECT_TRUE(logged(c.log));
    }
}

TEST_F(NavigatorTest, HomeTakesTheScenesRowOrTheStandardOne) {
    ASSERT_TRUE(Navigator::goHome("Board"));
    ASSERT_TRUE(Navigator::goHome("B"));
    // An empty scene name is no error here; it takes the standard row, as B does.
    ASSERT_TRUE(Navigator::goHome(""));
    ASSERT_EQ(built.size(), 3u);
    EXPECT_STREQ(built[0].name, "A");
    EXPECT_STREQ(built[1].name, "Board");
    EXPECT_STREQ(built[2].name, "Board");
    for (const auto& change : changes) EXPECT_EQ(change.second, Turn::PageBackward);
}

TEST_F(NavigatorTest, CheckpointsOpenTheirSceneOrAreLoggedAndIgnored) {
    ASSERT_TRUE(Navigator::openCheckpoint(0));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, Turn::PageForward);
    // A checkpoint the story has but no scene for yet.
    EXPECT_FALSE(Navigator::openCheckpoint(1));
    EXPECT_TRUE(logged("no scene for checkpoint 1"));
    // Still the one change from checkpoint 0; the failed call added none.
    EXPECT_EQ(changes.size(), 1u);
}

// A value the story never stores opens the story's start, so chapter 1 is never dead.
TEST_F(NavigatorTest, ACheckpointOutsideTheStoryOpensItsStart) {
    // Below the range, just past its last number 1, and the largest int.
    for (int checkpoint : {-1, 2, 7, 99, INT_MAX}) {
        SCOPED_TRACE(checkpoint);
        built.clear();
        ASSERT_TRUE(Navigator::openCheckpoint(checkpoint));
        ASSERT_EQ(built.size(), 1u);
        EXPECT_STREQ(built[0].name, "A");
        EXPECT_EQ(changes.back().second, Turn::PageForward);
        // The trace is not cleared between rounds, but the number in the text ties the message to
        // this one.
        EXPECT_TRUE(logged("checkpoint " + std::to_string(checkpoint) + " is not one of the"));
    }
}

// What the board will open, asked before it opens (to decode its pictures ahead).
TEST_F(NavigatorTest, TheCheckpointTargetIsTheSceneOpenCheckpointOpens) {
    EXPECT_STREQ(Navigator::checkpointTarget(0), "A");
    EXPECT_EQ(Navigator::checkpointTarget(1), nullptr);
    for (int checkpoint : {-1, 2, 99}) EXPECT_STREQ(Navigator::checkpointTarget(checkpoint), "A");
    EXPECT_TRUE(changes.empty());  // asking changes nothing
    // The flow is taken before it is uninstalled, so that it can still be asked directly below.
    const Navigator::Flow flow = Navigator::flow();
    Navigator::install({});
    EXPECT_EQ(Navigator::checkpointTarget(0), nullptr);
    // 7 is outside the story, so the start is the answer here too.
    EXPECT_STREQ(Navigator::checkpointTarget(flow, 7), "A");  // a flow not installed
}

TEST_F(NavigatorTest, WithoutAnInstalledFlowNothingMoves) {
    Navigator::install({});
    EXPECT_FALSE(Navigator::follow("A", "win"));
    EXPECT_FALSE(Navigator::goHome("A"));
    EXPECT_TRUE(built.empty());
    // With no flow, the log blames the missing flow rather than a missing row.
    EXPECT_TRUE(logged("no scene flow installed"));
}

}  // namespace
