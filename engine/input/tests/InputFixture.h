#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// A running scene of plain nodes and the director's dispatcher, which nodes leave when they
// are destroyed.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene_ = Scene::create();
        scene_->onEnter();
    }
    void TearDown() override {
        if (scene_->isRunning()) scene_->onExit();
        scene_.reset();
        AutoreleasePool::instance().drain();
        Director::getInstance()->reset();
    }

    EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

    // A 100x100 node at (x, y) under `parent`.
    Node* addNode(Node* parent, const std::string& name, int z = 0, Vec2 at = {0, 0}) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize({100, 100});
        node->setPosition(at);
        parent->addChild(node, z);
        return node;
    }

    RefPtr<Scene> scene_;
    std::vector<std::string> calls_;
};

}  // namespace engine::testing
