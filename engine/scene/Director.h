#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TransitionPictures;
class TransitionScene;
class View;

// Runs the game in frames of exactly 1/60 s of game time: the pending scene change, timers,
// node updates, actions and engine hooks, the optional draw, then the autorelease drain.
class Director {
public:
    static Director* getInstance();

    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Of the visible area; (0, 0) without a view.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    // Both take effect at the start of the next frame. `scene` may be a TransitionScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Puts the scene asked for in place now instead of at the start of the next frame, so that
    // a tool sees the first scene before any frame has run. Runs no time.
    void applyPendingScene();
    // The scene shown; during a transition, the transition itself.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }

    // A stopped director runs no timers, actions or hooks (the application is away).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Takes the scene down at the end of the current frame; the host then stops.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // render: draw the frame; the host presents it.
    void runFrame(bool render);
    // Draws the running scene on the screen's renderer without presenting it (a window's
    // renderer draws only what changed since the frame before).
    void drawScene();
    double frameDelta() const { return kFrameDelta; }
    uint64_t frameCount() const { return frames_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }
    // nullptr without a view.
    Renderer* getRenderer() const;

    // Per-frame work of engine services, after the actions. Returns an id for removal.
    int addFrameHook(std::function<void(float)> hook);
    void removeFrameHook(int id);
    // Engine caches let go of what no live scene holds once a replaced scene is gone (its
    // transition over, its nodes destroyed, after the frame's drain). `keepSince` is the
    // game time the running scene was asked for: what was asked for since, it built in.
    // Textures go last, after the hooks, as sheets and figures hold theirs.
    void addSceneGoneHook(std::function<void(double keepSince)> hook);

    // For tests: drops the scenes, listeners, timers, actions and textures; keeps the view
    // and the frame hooks.
    void reset();

    static constexpr double kFrameDelta = 1.0 / 60.0;

private:
    Director();
    ~Director();

    void startTransition(TransitionScene* transition);
    // Hands over from a transition to its incoming scene (its time is up, or a new change
    // was asked for).
    void finishTransition(TransitionScene* transition);
    void setRunningPlain(Scene* scene);
    void tearDownScenes();
    void runFrameHooks(float dt);
    void releaseGoneScene();
    void lockVisibleSize();

    std::unique_ptr<View> view_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    std::map<int, std::shared_ptr<std::function<void(float)>>> hooks_;
    int nextHookId_ = 1;
    std::vector<std::function<void(double)>> sceneGoneHooks_;

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    RefPtr<TransitionScene> transition_;
    // Kept from one transition to the next, let go when the screen's size changes.
    std::unique_ptr<TransitionPictures> transitionPictures_;
    double pendingAskedAt_ = 0;  // game time of the replaceScene call
    double runningAskedAt_ = 0;
    bool sceneGone_ = false;
    double animationInterval_ = kFrameDelta;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ending_ = false;
    uint64_t frames_ = 0;
};

}  // namespace engine
