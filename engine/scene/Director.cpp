/*
 * Drives the game one frame at a time and changes scenes between frames. A requested scene waits
 * in pending_ until the next animated frame begins; then the scheduler, the actions, the frame
 * hooks and any transition advance in that order, and the result is drawn. While a transition
 * lasts it is itself the running scene, until finishTransition puts its incoming scene in its
 * place. A scene that has left sets sceneGone_, which makes the end of the frame release what is
 * no longer used.
 */
#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/ReleasedMemory.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
// Pixels of preloaded pictures made into textures per frame: a 1024 x 1024 picture, which
// uploads well within a frame.
constexpr size_t kUploadBytesPerFrame = 4u * 1024 * 1024;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() still reach the scheduler in their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()),
      transitionPictures_(std::make_unique<TransitionPictures>()) {}

Director::~Director() = default;

void Director::setView(std::unique_ptr<View> view) {
    // Textures belong to the old renderer: drop them before it goes.
    transitionPictures_->release();
    textureCache_->setRenderer(nullptr);
    view_ = std::move(view);
    // Runs after view_ has changed, so the cache gets the new view's renderer, or null when there
    // is no view.
    textureCache_->setRenderer(view_ ? &view_->renderer() : nullptr);
}

Renderer* Director::getRenderer() const { return view_ ? &view_->renderer() : nullptr; }

Size Director::getVisibleSize() const { return view_ ? view_->visibleSize() : Size{}; }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2{}; }
Size Director::getWinSize() const { return getVisibleSize(); }

// Meant for the first scene. A pending one counts too, so a second call before the first frame is
// also refused.
void Director::runWithScene(Scene* scene) {
    if (running_ || pending_) {
        log("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    traceEvent({{"ev", "scene"},
                {"name", sceneName(scene)},
                {"transition", transition ? transition->transitionName() : "none"}});
    // Asked twice in one frame: the later wins; the earlier is released unseen.
    pending_ = scene;
    // Becomes runningAskedAt_ when the scene is applied, and from there reaches the scene-gone
    // hooks and the texture cache.
    pendingAskedAt_ = Clock::instance().gameTime();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Emptying pending_ before any scene callback runs keeps a replaceScene() made from one of
    // them for the next frame.
    RefPtr<Scene> next = std::move(pending_);
    pending_.reset();
    runningAskedAt_ = pendingAskedAt_;
    // A change asked for during a transition first completes that transition.
    if (transition_) finishTransition(transition_.get());
    // A transition completed just above has left its incoming scene in running_, so that is the
    // scene the new one replaces.
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get()))
        startTransition(transition);
    else
        setRunningPlain(next.get());
    lockVisibleSize();
}

void Director::setRunningPlain(Scene* scene) {
    // Keeps the old scene alive through its exit callbacks and until the new one has entered.
    RefPtr<Scene> old = running_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        sceneGone_ = true;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::startTransition(TransitionScene* transition) {
    // Must come before running_ is overwritten, since the outgoing scene is read from there; it is
    // null if nothing ran before.
    transition->setOutScene(running_.get());
    transition->setPictures(transitionPictures_.get());
    running_ = transition;
    transition_ = transition;
    // Stays off for the whole transition; finishTransition turns it on again.
    eventDispatcher_->setEnabled(false);
    transition->onEnter();
}

void Director::finishTransition(TransitionScene* transition) {
    // Only the current transition can be finished, so a late or repeated call does nothing.
    if (!transition || transition != transition_.get()) return;
    // With transition_ emptied first, a nested call stops at the check above, while this reference
    // keeps the transition alive through its cleanup.
    RefPtr<TransitionScene> done = std::move(transition_);
    transition_.reset();
    done->finish();
    running_ = done->inScene();
    done->onExit();
    done->cleanup();
    eventDispatcher_->setEnabled(true);
    sceneGone_ = true;
}

// Pins the projection to the size the running scene was laid out for, so a later resize
// letterboxes it.
void Director::lockVisibleSize() {
    if (view_ && running_) view_->lockVisibleSize(running_->getContentSize());
}

void Director::runFrame(bool render) {
    if (animating_) {
        applyPendingScene();
        // A fixed step, the same one the clock ticks by below, so game time does not depend on how
        // long a frame takes.
        float dt = static_cast<float>(kFrameDelta);
        // Called before the scheduler so that actions started by scheduled callbacks also wait for
        // the next frame.
        actionManager_->beginFrame();
        scheduler_->update(dt);
        actionManager_->update(dt);
        runFrameHooks(dt);
        if (transition_) {
            transition_->advance(dt);
            if (transition_->isDone()) finishTransition(transition_.get());
        }
        // A transition's frames draw two scenes already: pictures decoded ahead for later
        // scenes go up once it is over.
        if (!transition_) textureCache_->uploadReady(kUploadBytesPerFrame);
        if (render) drawScene();
    }
    // Drained before the release below, so that references held only by the pool no longer keep
    // textures in use.
    AutoreleasePool::instance().drain();
    if (sceneGone_) releaseGoneScene();
    // Once stopped, a call drains the pool and releases a gone scene, but game time and the frame
    // count stand still.
    if (!animating_) return;
    Clock::instance().tick(kFrameDelta);
    ++frames_;
    if (ending_) {
        tearDownScenes();
        animating_ = false;
    }
}

void Director::drawScene() {
    if (!view_) return;
    Renderer& renderer = view_->renderer();
    renderer.setTarget(nullptr);
    view_->applyProjection();
    const PixelRect shown = renderer.projectionPixelRect();
    // Comes before the scene is visited, so that transition pictures of another size are gone when
    // a resized frame is drawn.
    transitionPictures_->keepOnlySize(shown.w, shown.h);
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    if (running_) running_->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    renderer.endFrame();
}

int Director::addFrameHook(std::function<void(float)> hook) {
    // Ids rise in the order of adding, and runFrameHooks relies on that to tell new hooks from
    // old.
    int id = nextHookId_++;
    hooks_[id] = std::make_shared<std::function<void(float)>>(std::move(hook));
    return id;
}

void Director::runFrameHooks(float dt) {
    if (hooks_.empty()) return;
    // A hook may add or remove hooks: the next one is looked up after each call. Hooks added
    // meanwhile (higher ids) wait for the next frame.
    int newest = hooks_.rbegin()->first;
    int last = 0;
    // With hooks 1, 2 and 3, if hook 1 removes 2 and adds 4, the lookup after 1 finds 3, and 4
    // lies beyond newest.
    for (auto it = hooks_.upper_bound(last); it != hooks_.end() && it->first <= newest;
         it = hooks_.upper_bound(last)) {
        last = it->first;
        std::shared_ptr<std::function<void(float)>> hook =
            it->second;  // alive if it removes itself
        (*hook)(dt);
    }
}

void Director::removeFrameHook(int id) { hooks_.erase(id); }

// A hook must not add another while it runs, because releaseGoneScene is walking the vector.
void Director::addSceneGoneHook(std::function<void(double)> hook) {
    sceneGoneHooks_.push_back(std::move(hook));
}

void Director::releaseGoneScene() {
    // Cleared first, so a scene that goes while the hooks run raises the flag again for a later
    // frame.
    sceneGone_ = false;
    for (auto& hook : sceneGoneHooks_) hook(runningAskedAt_);
    textureCache_->releaseUnused(runningAskedAt_);
    returnReleasedMemory();
}

void Director::tearDownScenes() {
    pending_.reset();
    // Leaves the transition's incoming scene in running_, where the steps below take it down like
    // any other.
    if (transition_) finishTransition(transition_.get());
    if (RefPtr<Scene> old = std::move(running_)) {
        running_.reset();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    transitionPictures_->release();
}

// Scenes go first, while the scheduler, actions and listeners they may still use are in place. The
// view, the hooks and the frame count are kept.
void Director::reset() {
    tearDownScenes();
    AutoreleasePool::instance().drain();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    textureCache_->removeAll();
    sceneGone_ = false;
    animating_ = true;
    ending_ = false;
}

}  // namespace engine
