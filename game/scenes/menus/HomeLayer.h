#pragma once

#include "game/kit/SceneLayer.h"

namespace engine {
class ImageView;
class Scene;
}  // namespace engine

// The title screen: a pulsing start button to the chapter board, the exit button and the
// music button, the home tune; the more-apps and privacy buttons and the grown-ups' corner
// lie over it.
class HomeLayer : public SceneLayer<HomeLayer> {
public:
    static constexpr const char* kName = "HomeLayer";
    static constexpr const char* kTitle =
        "The title screen: tap the big start button to reach the chapter board";
    static constexpr Trigger kStart{"start"};
    static constexpr Trigger kTriggers[] = {kStart};
    static constexpr int kStartTag = 774;
    static constexpr const char* kLayout = "lumacrew/team_kj.json";

    HomeLayer();
    bool init(int n);
    // The more-apps button, then the privacy buttons, which read its package type, then the
    // grown-ups' corner.
    static void addOverlays(engine::Scene* scene);
    void onButton(int tag);
    // The home tune starts in ShowBtnMusic when music is on and nothing plays; the title
    // screen's way home (goHome) is the host's exit.

private:
    engine::ImageView* board_ = nullptr;  // owned by the layout tree
};
