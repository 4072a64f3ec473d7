#pragma once
// The scene fixture moved to testsupport/GameSceneTest.h (library game_test_support); this
// forwarder keeps tests written against the old place building until they are moved.
#include "testsupport/GameSceneTest.h"
