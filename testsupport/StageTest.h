#pragma once

#include "testsupport/GameSceneTest.h"

namespace engine {
class Layer;
}  // namespace engine

namespace gametest {

// The scene fixture with an empty running scene of one layer, the stage, for tests of the
// kit's figures, sprites and effects outside any scene of the game.
class StageTest : public GameSceneTest {
protected:
    void SetUp() override;

    engine::Layer* stage = nullptr;  // owned by the running scene
};

}  // namespace gametest
