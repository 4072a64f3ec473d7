// The window's and the page's input: fingers and the mouse share touch 0, one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "host/desktop/SdlInput.h"

namespace {

// Builds a touch event; x and y are fractions of the window from 0 to 1, not pixels, as SDL
// reports fingers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds a left-button event in window pixels, with y growing downwards. The last argument names
// the source: 0 stands for a plain mouse here, SDL_TOUCH_MOUSEID for the copy SDL makes of a
// touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Feeds SDL events to an SdlInput and notes what comes out at the far end: the view and the
// dispatcher carry a touch to a listener on a scene, which adds a line such as "began 480,270" to
// calls_.
class SdlInputTest : public ::testing::Test {
protected:
    // Window and design size are both 960x540, so a window pixel is one world unit and only y is
    // turned over: world y = 540 - window y. The scene is entered by hand, as the director is not
    // asked to run it.
    void SetUp() override {
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setView(engine::View::createHeadless(960, 540));
        director->getView()->setDesignResolutionSize(960, 540,
                                                     engine::ResolutionPolicy::FixedHeight);
        scene_ = engine::Scene::create();
        scene_->onEnter();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so its moves and its end or cancel reach this listener
        // too.
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            record("began", t);
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { record("moved", t); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { record("ended", t); };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            record("cancelled", t);
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                               scene_.get());
    }
    // Undoes SetUp from the scene outwards: leave it, drop the reference, drain the pool of
    // objects that create() may have left there, then reset the director and take the view away
    // last, since the others may still use it.
    void TearDown() override {
        scene_->onExit();
        scene_.reset();
        engine::AutoreleasePool::instance().drain();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setView(nullptr);
    }

    void record(const char* phase, engine::Touch* t) {
        engine::Vec2 at = t->getLocation();
        calls_.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)));
    }

    // Runs the events through one new SdlInput. Each must be reported as handled, even those that
    // lead to no touch. calls_ is not cleared here, so a second call in a test returns the earlier
    // lines as well.
    std::vector<std::string> play(const std::vector<SDL_Event>& events) {
        SdlInput input(*engine::Director::getInstance()->getView());
        for (const SDL_Event& e : events) EXPECT_TRUE(input.handle(e));
        return calls_;
    }

    engine::RefPtr<engine::Scene> scene_;
    std::vector<std::string> calls_;
};

// The press at (0.5, 0.25) is pixel 480,135 of 960x540, and 540 - 135 gives the world's 405.
TEST_F(SdlInputTest, AFingerDrivesTheTouchAtItsPlaceOnTheScreen) {
    // Fractions of the window; the world's y grows upwards.
    EXPECT_EQ(
        play({finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 5, 0.75f, 0.5f),
              finger(SDL_FINGERUP, 5, 0.75f, 0.5f)}),
        (std::vector<std::string>{"began 480,405", "moved 720,270", "ended 720,270"}));
}

TEST_F(SdlInputTest, OneTouchAtATime) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> calls;
    };
    // In the third case the mouse press at 96,54 comes while the finger holds the touch, so it and
    // its release, which arrives after the finger is up, give nothing. The next press starts a
    // touch at 96,486, as 540 - 54 = 486.
    const std::vector<Case> cases = {
        {"a second finger while the first is down",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), finger(SDL_FINGERUP, 2, 0.2f, 0.2f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         {"began 480,270", "ended 480,270"}},
        // SDL sends its mouse copy of a press before the finger's own event.
        {"SDL's mouse copy of a touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseMotion(20, 20, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         {"began 480,270", "ended 480,270"}},
        {"the mouse while a finger is down, then on its own",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 96, 54),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 96, 54),
          mouseButton(SDL_MOUSEBUTTONDOWN, 96, 54), mouseMotion(192, 108),
          mouseButton(SDL_MOUSEBUTTONUP, 192, 108)},
         {"began 480,270", "ended 480,270", "began 96,486", "moved 192,432", "ended 192,432"}},
        {"a finger while the mouse is down",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 96, 54), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 96, 54)},
         {"began 96,486", "ended 96,486"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the lines of the one before have to go first.
        calls_.clear();
        EXPECT_EQ(play(c.events), c.calls);
    }
}

TEST_F(SdlInputTest, WindowEventsAreLeftToTheCaller) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    SdlInput input(*engine::Director::getInstance()->getView());
    EXPECT_FALSE(input.handle(e));
}

// Pressed, then the window loses the focus or is minimised: the press is cancelled where it
// was, its late release is ignored, and the next press is a touch of its own.
TEST_F(SdlInputTest, APressHeldAsTheWindowGoesAwayIsCancelled) {
    for (Uint8 leaving : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
        // Cast to int because a Uint8 would be streamed as a character.
        SCOPED_TRACE(int(leaving));
        calls_.clear();
        SdlInput input(*engine::Director::getInstance()->getView());
        for (const SDL_Event& e : {mouseButton(SDL_MOUSEBUTTONDOWN, 96, 54), mouseMotion(192, 108)})
            input.handle(e);
        // The cancel happens inside handle even though it returns false, so false does not mean
        // that nothing was done.
        EXPECT_FALSE(input.handle(windowEvent(leaving)));  // the runner still sees it
        EXPECT_FALSE(input.touching());
        for (const SDL_Event& e :
             {mouseButton(SDL_MOUSEBUTTONUP, 192, 108), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
              finger(SDL_FINGERUP, 1, 0.5f, 0.5f)})
            input.handle(e);
        // No "ended 192,432" stands between the cancel and the next press: the late release found
        // no touch to end.
        EXPECT_EQ(calls_,
                  (std::vector<std::string>{"began 96,486", "moved 192,432", "cancelled 192,432",
                                            "began 480,270", "ended 480,270"}));
    }
    // Nothing held: leaving cancels nothing.
    calls_.clear();
    SdlInput idle(*engine::Director::getInstance()->getView());
    idle.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
