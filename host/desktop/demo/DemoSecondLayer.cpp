/*
 * Builds a demo screen of five spinning stars over a full-screen ground, wrapped in its own scene.
 * init() sets up the nodes, a touch listener and looping music, and from then on the actions
 * animate the stars unaided. The first finished tap replaces the scene with a new DemoLayer one.
 */
#include "host/desktop/demo/DemoSecondLayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/transitions/TransitionTurnOffTiles.h"
#include "host/desktop/demo/DemoArt.h"
#include "host/desktop/demo/DemoLayer.h"

using namespace engine;

namespace demo {

Scene* DemoSecondLayer::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the caller still gets a scene, just an empty one.
    if (DemoSecondLayer* layer = DemoSecondLayer::create()) scene->addChild(layer);
    return scene;
}

DemoSecondLayer* DemoSecondLayer::create() { return createAutoreleased<DemoSecondLayer>(); }

bool DemoSecondLayer::init() {
    if (!Layer::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();

    Sprite* ground = makeSprite(Shape::Box, {110, 190, 90, 255}, 64);
    ground->setPosition(visible.width / 2, visible.height / 2);
    ground->setScaleX(visible.width / 57.6f);
    ground->setScaleY(visible.height / 57.6f);
    addChild(ground, -1);

    for (int i = 0; i < 5; ++i) {
        Sprite* star = makeSprite(Shape::Star, {255, 240, 120, 255}, 72);
        star->setName("star");
        star->setTag(i);
        // Sixths of the width leave equal gaps, edges included: at width 960 the stars stand at
        // 160, 320, 480, 640 and 800.
        star->setPosition(visible.width * (i + 1) / 6, visible.height / 2);
        // Starts transparent, or the star would show during its delay; the last one waits 0.8 s
        // and is opaque at 1.3 s.
        star->setOpacity(0);
        star->runAction(Sequence::create(
            {DelayTime::create(0.2f * static_cast<float>(i)), FadeIn::create(0.5f)}));
        // A separate action, so the star turns while it waits and fades.
        star->runAction(RepeatForever::create(RotateBy::create(2.0f, 180)));
        addChild(star);
    }

    auto* touch = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that, onTouchEnded would not be called.
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    touch->onTouchEnded = [this](Touch*, Event*) {
        // Further taps during the 0.8 s transition must not request another replacement.
        if (leaving_) return;
        leaving_ = true;
        Director::getInstance()->replaceScene(
            TransitionTurnOffTiles::create(0.8f, DemoLayer::createScene()));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch,
                                                                                          this);
    AudioEngine::instance().playBackgroundMusic("snd/notice.mp3", true);
    return true;
}

}  // namespace demo
