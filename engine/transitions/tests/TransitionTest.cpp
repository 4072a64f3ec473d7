/*
 * Runs scene changes through the director frame by frame and checks when a transition starts and
 * ends, which scene lives, enters or exits in which frame, and what the screen shows on the way.
 * Scenes filled with a flat colour tell old from new in sampled pixels, while counters and logs
 * handed to the scenes record their destruction and calls. A change asked for takes hold only when
 * the next frame runs, though its trace event is there at once.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/tests/DirectorFixture.h"
#include "engine/transitions/TransitionFadeBL.h"
#include "engine/transitions/TransitionPageTurn.h"
#include "engine/transitions/TransitionTurnOffTiles.h"
#include "testsupport/TraceCapture.h"

namespace engine::testing {
namespace {

// Fills its content size with one colour, so a picture shows which scene is where.
class Fill : public Node {
public:
    Color4B fill;
    // The inherited opacity and colour are ignored, so a tint from above cannot change which
    // colour stands for the scene.
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t, Color3B) override {
        Size s = getContentSize();
        const Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                                 toWorld.apply({s.width, s.height}), toWorld.apply({0, s.height})};
        renderer.drawSolidQuad(corners, fill);
    }
};

class ChapterLayer : public Layer {
public:
    const char* typeName() const override { return "ChapterLayer"; }
};

// A scene holding a layer (for the trace name) and a full-screen fill.
Scene* colouredScene(Color4B colour, int* destroyed) {
    Scene* scene = destroyed ? watched<Scene>(destroyed) : Scene::create();
    scene->addChild(createAutoreleased<ChapterLayer>());
    auto* fill = createAutoreleased<Fill>();
    fill->fill = colour;
    fill->setContentSize(scene->getContentSize());
    scene->addChild(fill);
    return scene;
}

const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

struct Kind {
    const char* name;
    std::function<TransitionScene*(Scene*)> make;
};

const std::vector<Kind>& kinds() {
    // Built once, on the first call. The trace test matches events to these entries by position,
    // and the names must equal what the transitions report.
    static const std::vector<Kind> all = {
        {"page_turn_forward", [](Scene* s) { return TransitionPageTurn::create(0.8f, s, false); }},
        {"page_turn_backward", [](Scene* s) { return TransitionPageTurn::create(0.8f, s, true); }},
        {"tile_fade", [](Scene* s) { return TransitionFadeBL::create(0.8f, s); }},
        {"tiles_off", [](Scene* s) { return TransitionTurnOffTiles::create(0.8f, s); }},
    };
    return all;
}

using TransitionTest = DirectorTest;

TEST_F(TransitionTest, EachKindLasts48FramesWithInputOffAndTheOldSceneDestroyedAfter) {
    for (bool render : {false, true}) {
        // Same aspect, a quarter of the pixels: the software renderer is slow at full size.
        director()->getView()->setFrameSize(render ? 240 : 960, render ? 135 : 540);
        for (const Kind& kind : kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (render ? " drawn" : " not drawn"));
            director()->reset();
            // The frame numbers checked below count from here: frame 1 runs the old scene alone,
            // frame 2 starts the transition.
            frame = 0;
            int oldDied = 0;
            Scene* old = colouredScene(kRed, &oldDied);
            director()->runWithScene(old);
            frames(1, render);
            FrameLog oldTicks;
            // An interval of 0 ticks once a frame, which is why the log later holds one entry for
            // each of frames 2 to 49.
            old->schedule(oldTicks.callback(frame), 0, "tick");
            Node* mover = old->getChildren().front();
            mover->runAction(MoveBy::create(10, {600, 0}));

            Scene* next = colouredScene(kBlue, nullptr);
            FrameLog nextStart;
            next->scheduleOnce(nextStart.callback(frame), 0, "start");
            TransitionScene* transition = kind.make(next);
            ASSERT_NE(transition, nullptr);
            EXPECT_STREQ(transition->transitionName(), kind.name);
            director()->replaceScene(transition);
            EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());

            frames(1, render);  // frame 2: the transition starts and the new scene enters
            EXPECT_TRUE(director()->isInTransition());
            EXPECT_EQ(director()->getRunningScene(), transition);
            EXPECT_FALSE(director()->getEventDispatcher()->isEnabled());
            EXPECT_EQ(nextStart.frames, std::vector<int>{2});
            EXPECT_TRUE(next->isRunning());

            frames(46, render);  // frames 3-48
            EXPECT_TRUE(director()->isInTransition());
            EXPECT_EQ(oldDied, 0);
            frames(1, render);  // frame 49: 48 frames = 0.8 s after the start
            EXPECT_FALSE(director()->isInTransition());
            EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
            EXPECT_EQ(director()->getRunningScene(), next);
            EXPECT_EQ(oldDied, 1);
            // The old scene animated through the whole transition: frames 2-49.
            EXPECT_EQ(oldTicks.frames.size(), 48u);
            EXPECT_EQ(oldTicks.frames.back(), 49);
            frames(1, render);
            EXPECT_EQ(director()->getRunningScene(), next);
        }
    }
    director()->getView()->setFrameSize(960, 540);
}

TEST_F(TransitionTest, TheSceneChangeIsTracedWithTheTransitionName) {
    testsupport::TraceCapture trace;
    startScene();
    for (const Kind& kind : kinds())
        director()->replaceScene(kind.make(colouredScene(kBlue, nullptr)));
    const auto& events = trace.events();
    // startScene leaves one event and the four kinds one each, hence 5 here and the i + 1 below.
    // No frame is run after the changes are asked for, so the events come from replaceScene
    // itself.
    ASSERT_EQ(events.size(), 5u);
    for (size_t i = 0; i < kinds().size(); ++i) {
        EXPECT_EQ(events[i + 1]["name"], "ChapterLayer");
        EXPECT_EQ(events[i + 1]["transition"], kinds()[i].name);
    }
}

TEST_F(TransitionTest, AChangeAskedForDuringATransitionFinishesItFirst) {
    int firstDied = 0, secondDied = 0;
    director()->runWithScene(colouredScene(kRed, &firstDied));
    frames(1);
    Scene* second = colouredScene(kBlue, &secondDied);
    director()->replaceScene(TransitionFadeBL::create(0.8f, second));
    frames(10);
    Scene* third = Scene::create();
    // Ten frames in, the fade is far from its 48. The next frame has to end it at once, which
    // destroys the first scene, and start the new transition with the second scene as the outgoing
    // one.
    director()->replaceScene(TransitionTurnOffTiles::create(0.8f, third));
    frames(1);
    EXPECT_EQ(firstDied, 1);
    EXPECT_EQ(secondDied, 0);
    EXPECT_TRUE(second->isRunning());  // the outgoing scene of the new transition
    frames(48);
    EXPECT_EQ(secondDied, 1);
    EXPECT_EQ(director()->getRunningScene(), third);
}

// Records its lifecycle calls with the frame they came in.
class LifecycleScene : public Scene {
public:
    // Owned by the test, so the vector must outlive the scene: onExit still writes to it when the
    // director lets the scene go.
    std::vector<std::pair<std::string, int>>* calls = nullptr;
    const int* frame = nullptr;
    std::string name;
    void note(const char* what) { calls->push_back({name + "." + what, *frame}); }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("leaving");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
};

TEST_F(TransitionTest, LifecycleCallsComeAtTheStartAndTheEndOfTheTransition) {
    std::vector<std::pair<std::string, int>> calls;
    auto make = [&](const char* name) {
        auto* scene = createAutoreleased<LifecycleScene>();
        scene->calls = &calls;
        scene->frame = &frame;
        scene->name = name;
        return scene;
    };
    director()->runWithScene(make("old"));
    frames(1);
    director()->replaceScene(TransitionPageTurn::create(0.8f, make("new"), false));
    frames(60);
    using Calls = std::vector<std::pair<std::string, int>>;
    // With no transition the first scene gets both entering calls in one frame. A transition
    // splits the calls: leaving and enter come when it starts, exit and entered when it ends, and
    // in both frames the old scene is told before the new one.
    EXPECT_EQ(calls, (Calls{{"old.enter", 1},
                            {"old.entered", 1},
                            {"old.leaving", 2},
                            {"new.enter", 2},
                            {"old.exit", 49},
                            {"new.entered", 49}}));
    director()->reset();  // while `calls` still exists: the new scene exits now
    EXPECT_EQ(calls.back().first, "new.exit");
}

// Draws the transition at progress reached after `framesIn` frames into a picture to sample.
class TransitionPictureTest : public DirectorTest {
protected:
    // A plain function pointer takes only lambdas without captures and with this exact return
    // type, which is why the callers spell out TransitionScene* instead of letting the derived
    // type be deduced. On return the change is asked for but not yet started.
    TransitionScene* start(TransitionScene* (*make)(Scene*)) {
        director()->runWithScene(colouredScene(kRed, nullptr));
        frames(1);
        TransitionScene* t = make(colouredScene(kBlue, nullptr));
        director()->replaceScene(t);
        return t;
    }
    RefPtr<RenderTarget> draw(int framesIn) {
        frames(framesIn);
        return renderScene();
    }
    // The limits leave room for shading: a turning page is darkened to 255 - 90 = 165 at the
    // darkest, still above 100.
    static bool isRed(Color4B c) { return c.r > 100 && c.b < 50; }
    static bool isBlue(Color4B c) { return c.b > 100 && c.r < 50; }
};

TEST_F(TransitionPictureTest, PageTurnForwardUncoversTheNewSceneFromTheRight) {
    start([](Scene* s) -> TransitionScene* { return TransitionPageTurn::create(0.8f, s, false); });
    // At half way the page stands at 45 degrees, so the old scene has shrunk to about 960 * 0.707
    // = 679 wide: x 100 is on it, x 900 is past its free edge.
    auto mid = draw(24);  // half way
    EXPECT_TRUE(isRed(mid->readPixel(100, 270)));
    EXPECT_TRUE(isBlue(mid->readPixel(900, 270)));
}

TEST_F(TransitionPictureTest, PageTurnBackwardTurnsTheNewSceneInFromTheLeft) {
    start([](Scene* s) -> TransitionScene* { return TransitionPageTurn::create(0.8f, s, true); });
    // About an eighth of the way in, the page is still turned by some 79 degrees and only about
    // 187 wide, with its fixed edge at the left: x 20 is on it, while x 900 still shows the old
    // scene.
    auto early = draw(6);
    EXPECT_TRUE(isBlue(early->readPixel(20, 270)));
    EXPECT_TRUE(isRed(early->readPixel(900, 270)));
}

TEST_F(TransitionPictureTest, TileFadeLeavesTheBottomLeftForLast) {
    start([](Scene* s) -> TransitionScene* { return TransitionFadeBL::create(0.8f, s); });
    auto mid = draw(24);
    EXPECT_TRUE(isBlue(mid->readPixel(940, 520)));  // top-right: gone
    EXPECT_TRUE(isRed(mid->readPixel(20, 20)));     // bottom-left: still there
    // The front has moved 30 * t steps, and a tile's distance is its steps from the top right: 0
    // for (15, 11), 26 for (0, 0). At t = 1 the far tile gives 1 - (30 - 26) / 4 = 0 exactly. At t
    // = 0.3 the front is at 9, so the near tile is gone and the far one still whole.
    EXPECT_EQ(TransitionFadeBL::tileCover(15, 11, 16, 12, 0), 1.0f);
    EXPECT_EQ(TransitionFadeBL::tileCover(0, 0, 16, 12, 1), 0.0f);
    EXPECT_LT(TransitionFadeBL::tileCover(15, 11, 16, 12, 0.3f),
              TransitionFadeBL::tileCover(0, 0, 16, 12, 0.3f));
}

TEST_F(TransitionPictureTest, TilesOffSwitchesOffTheOrderedTilesOneByOne) {
    auto* t = static_cast<TransitionTurnOffTiles*>(start(
        [](Scene* s) -> TransitionScene* { return TransitionTurnOffTiles::create(0.8f, s); }));
    const int cols = TransitionTurnOffTiles::kCols, rows = TransitionTurnOffTiles::kRows;
    std::vector<int> sorted = t->order();
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < cols * rows; ++i) ASSERT_EQ(sorted[i], i);  // every tile exactly once

    RefPtr<TransitionTurnOffTiles> keep(t);
    auto mid = draw(24);
    // Read after the picture was drawn with no frame run in between, so the count belongs to what
    // the picture shows.
    int off = t->tilesOffAt(t->progress());
    EXPECT_GT(off, 0);
    EXPECT_LT(off, cols * rows);
    for (int k = 0; k < cols * rows; ++k) {
        int index = t->order()[k];
        // The centre of a 60 x 45 tile: index 17 is column 1, row 1, sampled at (90, 67).
        int x = (index % cols) * 60 + 30, y = (index / cols) * 45 + 22;
        EXPECT_EQ(isBlue(mid->readPixel(x, y)), k < off) << "tile " << index;
    }
}

// A scene whose left half holds a see-through fill: what a picture held before would show
// through the rest.
Scene* halfScene(Color4B colour) {
    Scene* scene = Scene::create();
    auto* fill = createAutoreleased<Fill>();
    fill->fill = colour;
    fill->setContentSize({480, 540});
    scene->addChild(fill);
    return scene;
}

std::vector<uint8_t> pixelsOf(RenderTarget& picture) {
    Renderer& renderer = *Director::getInstance()->getRenderer();
    PixelBuffer pixels;
    // Pixels are read from the bound target, so the picture is bound for the read and unbound
    // again before anything else draws.
    renderer.setTarget(&picture);
    EXPECT_TRUE(renderer.readPixels(pixels));
    renderer.setTarget(nullptr);
    return pixels.rgba;
}

TEST_F(TransitionPictureTest, ASecondTransitionDrawsTheSamePixelsAsTheFirst) {
    const Color4B seeThroughRed{255, 0, 0, 160}, seeThroughBlue{0, 0, 255, 200};
    for (const Kind& kind : kinds()) {
        if (std::string(kind.name) == "tiles_off") continue;  // a new order every time
        SCOPED_TRACE(kind.name);
        director()->reset();
        director()->runWithScene(halfScene(seeThroughRed));
        frames(1);
        std::vector<uint8_t> drawn[2];
        // Both rounds start from the same half-red scene, put back at the end of the loop, and
        // sample after the same number of frames. A difference therefore points to something the
        // first round left behind in a picture used again.
        for (std::vector<uint8_t>& pixels : drawn) {
            director()->replaceScene(kind.make(halfScene(seeThroughBlue)));
            frames(20);
            pixels = pixelsOf(*renderScene());
            frames(40);  // over
            ASSERT_FALSE(director()->isInTransition());
            director()->replaceScene(halfScene(seeThroughRed));
            frames(1);
        }
        EXPECT_TRUE(drawn[0] == drawn[1]);
    }
}

// Shows the incoming scene's picture whole and notes the pictures it was given (holding them:
// a picture made again cannot come at the address of one let go).
class NotingTransition : public TransitionScene {
public:
    std::vector<RefPtr<Texture>> seen;
    const char* transitionName() const override { return "noting"; }

protected:
    void drawTransition(Renderer& renderer, float) override {
        // Outgoing first, then incoming, so even places in seen hold the old scene's picture and
        // odd ones the new scene's.
        seen.push_back(outPicture());
        seen.push_back(inPicture());
        drawFullPicture(renderer, inPicture());
    }
};

TEST_F(TransitionTest, TransitionsKeepTheirPicturesUntilTheWindowSizeChanges) {
    director()->getView()->setFrameSize(240, 135);
    director()->runWithScene(colouredScene(kRed, nullptr));
    frames(1, true);
    auto run = [&] {
        // This reference keeps the transition readable after the director has dropped it. The
        // vector returned is a copy, whose own references keep the pictures alive.
        RefPtr<NotingTransition> t = createAutoreleased<NotingTransition>(0.1f, Scene::create());
        director()->replaceScene(t.get());
        frames(10, true);
        EXPECT_FALSE(director()->isInTransition());
        return t->seen;
    };
    std::vector<RefPtr<Texture>> first = run();
    ASSERT_EQ(first.size(), 10u);  // frames 2-6; the 7th finds it over
    for (size_t i = 2; i < first.size(); ++i) EXPECT_EQ(first[i], first[i % 2]);
    ASSERT_NE(first[0], nullptr);
    ASSERT_NE(first[1], nullptr);
    EXPECT_NE(first[0], first[1]);
    // A second transition must be given the very same pair, frame for frame. The check means
    // something only because first still holds the pictures.
    EXPECT_EQ(run(), first);

    // The pictures are as large as the window, so a new size calls for a new pair.
    director()->getView()->setFrameSize(480, 270);
    std::vector<RefPtr<Texture>> resized = run();
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized[0]->width(), 480);
    EXPECT_EQ(resized[1]->height(), 270);
    director()->getView()->setFrameSize(960, 540);
}

}  // namespace
}  // namespace engine::testing
