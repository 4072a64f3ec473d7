/*
 * Builds the demo's first screen from sprites drawn in code and leaves it when its button is
 * tapped. init() sets up the looping animations, a back-key listener that ends the game, and the
 * music; addButton() adds the pulsing button with its touch listener, whose accepted tap leads to
 * goNext(). The listeners are registered against the layer and the button, and they work through
 * the director. leaving_ makes the move to the second screen happen once per layer.
 */
#include "host/desktop/demo/DemoLayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/transitions/TransitionPageTurn.h"
#include "host/desktop/demo/DemoArt.h"
#include "host/desktop/demo/DemoSecondLayer.h"

using namespace engine;

namespace demo {

Scene* DemoLayer::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the scene is still returned, just empty.
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() { return createAutoreleased<DemoLayer>(); }

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();

    Sprite* sky = makeSprite(Shape::Box, {90, 160, 230, 255}, 64);
    sky->setPosition(visible.width / 2, visible.height / 2);
    // A 64-pixel picture holds a box of 0.9 * 64 = 57.6 pixels, so that is the size to scale from.
    // For a width of 960 the factor is about 16.67: the picture grows to about 1067 and the box to
    // 960, with the clear margin outside the view.
    sky->setScaleX(visible.width / 57.6f);  // the box fills 90 % of its picture
    sky->setScaleY(visible.height / 57.6f);
    addChild(sky, -1);

    Sprite* sun = makeSprite(Shape::Star, {255, 210, 60, 255}, 128);
    sun->setName("sun");
    sun->setPosition(visible.width - 120, visible.height - 110);
    // A full turn ends at the angle it began with, so the repeat shows no jump; 360 degrees in 6
    // seconds is 60 a second.
    sun->runAction(RepeatForever::create(RotateBy::create(6.0f, 360)));
    addChild(sun);

    Sprite* ball = makeSprite(Shape::Disc, {230, 80, 70, 255}, 80);
    ball->setName("ball");
    ball->setPosition(120, 260);
    // The two moves cancel out, so the ball does not drift over many rounds. At a width of 960 it
    // goes from 120 to 840 and back in 3 seconds.
    ball->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(1.5f, {visible.width - 240, 0}),
                                                MoveBy::create(1.5f, {240 - visible.width, 0})})));
    addChild(ball);

    addButton();

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);

    // Set before the music starts, so that it does not begin at another volume.
    AudioEngine::instance().setBackgroundMusicVolume(0.5f);
    AudioEngine::instance().playBackgroundMusic("snd/home.mp3", true);
    return true;
}

void DemoLayer::addButton() {
    Size visible = Director::getInstance()->getVisibleSize();
    button_ = makeSprite(Shape::Disc, {80, 200, 90, 255}, 120);
    button_->setName("go");
    button_->setTag(1);
    button_->setPosition(visible.width / 2, 110);
    // ScaleTo aims at fixed sizes, so each round ends at exactly 1.0 however often it repeats.
    button_->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)})));
    addChild(button_, 10);

    // A press counts only when it ends on the button, as the game's buttons do.
    auto hit = [this](Touch* touch) {
        // The touch is converted into the button's own space, where the pulse and position are
        // already undone, so it can be compared with the unscaled size. The area is the whole
        // square picture, corners outside the disc included.
        Size s = button_->getContentSize();
        return Rect(0, 0, s.width, s.height)
            .containsPoint(button_->convertToNodeSpace(touch->getLocation()));
    };
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [hit](Touch* t, Event*) { return hit(t); };
    // Both callbacks hold a copy of `hit`, which keeps just the layer's pointer; the layer
    // therefore has to outlive the listener, which is tied to its child button_.
    touch->onTouchEnded = [this, hit](Touch* t, Event*) {
        if (hit(t)) goNext();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch,
                                                                                          button_);
}

void DemoLayer::goNext() {
    // The page turn takes 0.8 seconds, and a second tap in that time would otherwise start another
    // one. The flag is not cleared, as createScene() makes a new layer for each visit.
    if (leaving_) return;
    leaving_ = true;
    log("DemoLayer>>>>>>>>>>>>>>>>>> click");
    AudioEngine::instance().playEffect("snd/click.mp3");
    Director::getInstance()->replaceScene(
        TransitionPageTurn::create(0.8f, DemoSecondLayer::createScene(), false));
}

}  // namespace demo
