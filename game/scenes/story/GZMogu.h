#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;

// Among the mushrooms: the hero and the sidekick talk, a child's crying starts, the hero
// thinks, and the story moves on to the crying boy. Only the home button reacts.
class GZMogu : public SceneLayer<GZMogu> {
public:
    static constexpr const char* kName = "GZMogu";
    static constexpr const char* kTitle =
        "Among the mushrooms a child is heard crying; the child watches";
    static constexpr Trigger kGoTalkLayer{"goTalkLayer"};
    static constexpr Trigger kTriggers[] = {kGoTalkLayer};
    static constexpr const char* kLayout = "lumacrew/team_mushroom.json";

    GZMogu();
    bool init(int n);
    // The more-apps button may join the scene.
    static void addOverlays(engine::Scene* scene);

    void heroThink(float dt);
    // The crying loops on the background channel until the next scene.
    void playCry(float dt);
    void goTalkLayer(float dt);

private:
    void castFigures();

    engine::Size visibleSize_;
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
};
