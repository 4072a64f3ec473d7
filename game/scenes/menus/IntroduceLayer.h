#pragma once

#include "game/kit/SceneLayer.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

// The picture book that opens the game: four narrated pages that turn by themselves, and a
// skip button straight to the home scene. Each page is its own scene.
class IntroduceLayer : public SceneLayer<IntroduceLayer> {
public:
    static constexpr const char* kName = "IntroduceLayer";
    static constexpr const char* kTitle =
        "The picture book: four narrated pages turn by themselves; a skip button leads on";
    static constexpr Trigger kNextPage{"nextPage"};
    static constexpr Trigger kLastPage{"lastPage"};
    static constexpr Trigger kSkip{"skip"};
    static constexpr Trigger kTriggers[] = {kNextPage, kLastPage, kSkip};
    static constexpr int kSkipTag = 102;
    static constexpr int kFinalPage = 3;

    IntroduceLayer();
    bool init(int page);

    // The page timer: despite the name, it turns to the next page (home after the last).
    void goHome(float dt);
    void onButton(int tag);

    // How long page 0 to 3 is shown: as long as its narration.
    static float pageSeconds(int page);

private:
    int page_ = 0;
    engine::Sprite* story_ = nullptr;  // owned by the scene graph
    engine::Button* skip_ = nullptr;
};
