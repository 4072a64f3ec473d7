// The pieces behind the protocol, in process: trace recording, the dump, the hooks.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/automation/AppDelegate.h"
#include "engine/automation/Application.h"
#include "engine/automation/SceneRegistry.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/automation/detail/NodeDump.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "testsupport/TempDir.h"

namespace engine::testing {
namespace {

using json = nlohmann::json;

// Checks both outputs of a recorder at once: takeEvents() for the buffer and the file, which is
// read back line by line. The inner scope destroys the recorder before the file is opened for
// reading, so the log call after it must not add a fourth line.
TEST(TraceRecorderTest, LogLinesAndEventsGoToTheFileAndTheBuffer) {
    testsupport::TempDir dir;
    {
        TraceRecorder trace;
        ASSERT_TRUE(trace.openFile(dir.file("trace.jsonl")));
        log("HomeLayer>>>>>>>>>>>>>>>>>> click");
        traceEvent({{"ev", "settings"}, {"op", "flush"}});
        log("broken \xff\xfe text");  // not UTF-8: must still be written

        auto events = trace.takeEvents();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0]["ev"], "log");
        EXPECT_EQ(events[0]["text"], "HomeLayer>>>>>>>>>>>>>>>>>> click");
        EXPECT_TRUE(events[0].contains("t"));
        EXPECT_EQ(events[1]["op"], "flush");
        // The first takeEvents() took the events out of the buffer, so a second call straight
        // after it finds nothing.
        EXPECT_TRUE(trace.takeEvents().empty());
    }
    log("after the recorder is gone");

    std::ifstream in(dir.file("trace.jsonl"));
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    // The whole object is compared, so an extra key would fail too. The time is stamped by
    // traceEvent(), so it is copied from the parsed line instead of being predicted.
    EXPECT_EQ(lines[1], (json{{"ev", "settings"}, {"op", "flush"}, {"t", lines[1]["t"]}}));
    // Only the seven valid characters in front are compared; how the two invalid bytes are written
    // is left open, as long as the line parses as JSON.
    EXPECT_EQ(lines[2]["text"].get<std::string>().substr(0, 7), "broken ");

    TraceRecorder other;
    EXPECT_FALSE(other.openFile(dir.file("missing/dir/trace.jsonl")));
}

// Turning the buffer off drops what it already holds and keeps later events out, while the file
// still receives both: "load" from before the switch and "flush" from after it.
TEST(TraceRecorderTest, WithoutAReaderEventsGoToTheFileOnly) {
    testsupport::TempDir dir;
    {
        TraceRecorder trace;
        ASSERT_TRUE(trace.openFile(dir.file("trace.jsonl")));
        traceEvent({{"ev", "settings"}, {"op", "load"}});
        trace.keepEvents(false);
        EXPECT_TRUE(trace.takeEvents().empty()) << "what was held goes too";
        traceEvent({{"ev", "settings"}, {"op", "flush"}});
        EXPECT_TRUE(trace.takeEvents().empty());
    }
    std::ifstream in(dir.file("trace.jsonl"));
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["op"], "flush");
}

// Builds a scene with a scaled parent and a hidden child, then checks the dumped fields and that a
// child's box is given in world units, with the scale of its parent applied.
TEST(NodeDumpTest, TreeWithWorldBoxes) {
    RefPtr<Scene> scene = Scene::create();
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setTag(7);
    parent->setName("parent");
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({30, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setOpacity(128);
    child->setVisible(false);
    parent->addChild(child);

    json tree = dumpNode(scene.get(), {0, 0});
    EXPECT_EQ(tree["type"], "Scene");
    ASSERT_EQ(tree["children"].size(), 1u);
    const json& p = tree["children"][0];
    EXPECT_EQ(p["tag"], 7);
    EXPECT_EQ(p["name"], "parent");
    EXPECT_EQ(p["x"], 100);
    EXPECT_EQ(p["scale"], 2);
    // The anchor of 0.5 makes the child's position its centre, so the box, given as x, y, width
    // and height, starts half its doubled size before the centre: 120 - 30 = 90 and 70 - 20 = 50.
    const json& c = p["children"][0];
    // Centre at parent (10,10) -> world (120,70); 30x20 doubled.
    EXPECT_EQ(c["world"], (json{90, 50, 60, 40}));
    // A hidden node is still dumped, with its flag, rather than left out of the tree.
    EXPECT_EQ(c["visible"], false);
    EXPECT_EQ(c["opacity"], 128);
    EXPECT_EQ(c["texture"], "");
    EXPECT_EQ(c["animation"], "");
    EXPECT_FALSE(c.contains("text"));  // only a text node has one
    EXPECT_TRUE(c["children"].empty());
    // Shifted visible area: boxes are given from its corner.
    EXPECT_EQ(dumpNode(child, {40, 10})["world"], (json{50, 40, 60, 40}));
    // The name reported is neither the scene's own type, "Scene", nor its child's name, "parent".
    EXPECT_EQ(sceneName(scene.get()), "Node");
    // The RefPtr holds one reference and the pool still holds the creator's, so the scene goes
    // away only after both the reset and the drain.
    scene.reset();
    AutoreleasePool::instance().drain();
}

TEST(NodeDumpTest, TextNodesShowTheirText) {
    // A font that cannot be loaded leaves the label undrawn, but its text is still its own.
    RefPtr<TextBMFont> label(TextBMFont::create("7 + 5 = ?", "missing.fnt"));
    EXPECT_EQ(dumpNode(label.get(), {0, 0})["text"], "7 + 5 = ?");
    // Text beyond ASCII must come out as the same UTF-8 bytes that went in.
    RefPtr<TextBMFont> accents(TextBMFont::create("\xc2\xbfQu\xc3\xa9?", "missing.fnt"));
    EXPECT_EQ(dumpNode(accents.get(), {0, 0})["text"], "\xc2\xbfQu\xc3\xa9?");
    RefPtr<TextAtlas> atlas(TextAtlas::create());
    atlas->setString("12");
    EXPECT_EQ(dumpNode(atlas.get(), {0, 0})["text"], "12");
    RefPtr<TextBMFont> empty(TextBMFont::create());
    EXPECT_EQ(dumpNode(empty.get(), {0, 0})["text"], "");
    label.reset();
    accents.reset();
    atlas.reset();
    empty.reset();
    AutoreleasePool::instance().drain();
}

// Appends each lifecycle call to a list owned by the test. The activity hook writes to the same
// list, so the order between delegate and hook can be checked. The list is held by reference and
// must outlive the delegate.
class RecordingDelegate : public AppDelegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& calls, bool launches = true)
        : calls_(calls), launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        calls_.push_back("launch");
        // The answer decides what Application::launch() returns, so a test can stage a failed
        // launch.
        return launches_;
    }
    void applicationDidEnterBackground() override { calls_.push_back("background"); }
    void applicationWillEnterForeground() override { calls_.push_back("foreground"); }

private:
    std::vector<std::string>& calls_;
    bool launches_;
};

TEST(ApplicationTest, LifecycleReachesDelegateAndHooksOncePerChange) {
    auto& app = Application::instance();
    // The application is shared through instance(), so the test starts from a reset one and leaves
    // a reset one behind.
    app.reset();
    EXPECT_FALSE(app.launch());  // no delegate
    std::vector<std::string> calls;
    RecordingDelegate game(calls);
    app.setDelegate(&game);
    app.addActivityHook(
        [&calls](bool foreground) { calls.push_back(foreground ? "hook:on" : "hook:off"); });

    EXPECT_TRUE(app.launch());
    app.enterForeground();  // already there
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    // Five entries for five calls: the foreground call while already there and the second
    // background call add nothing, and each real change adds two, the delegate's before the
    // hook's.
    EXPECT_EQ(calls, (std::vector<std::string>{"launch", "background", "hook:off", "foreground",
                                               "hook:on"}));

    RecordingDelegate failing(calls, false);
    app.setDelegate(&failing);
    EXPECT_FALSE(app.launch());
    // The delegates are locals and the hook refers to `calls`, so the reset has to come before
    // they go out of scope.
    app.reset();
}

TEST(SceneRegistryTest, NamedFactories) {
    SceneRegistry registry;
    int built = 0;
    registry.add("HomeLayer", [&built] {
        ++built;
        return Scene::create();
    });
    // A factory may return null; create() passes that on, so the caller sees the same result as
    // for an unknown name.
    registry.add("Broken", [] { return static_cast<Scene*>(nullptr); });
    // A null factory is not registered at all: has() denies it and names() leaves it out.
    registry.add("Empty", nullptr);

    EXPECT_TRUE(registry.has("HomeLayer"));
    EXPECT_FALSE(registry.has("Empty"));
    EXPECT_NE(registry.create("HomeLayer"), nullptr);
    // The count is one after a single create(), so neither add() nor has() ran the factory.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(registry.create("Broken"), nullptr);
    EXPECT_EQ(registry.create("Nope"), nullptr);
    // Names come back sorted, not in the order they were added: "HomeLayer" was added first.
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"Broken", "HomeLayer"}));
    AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace engine::testing
