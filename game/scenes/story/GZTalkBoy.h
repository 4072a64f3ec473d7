#pragma once

#include "game/kit/SceneLayer.h"
#include "game/kit/WalkSet.h"

class ArmatureModel;

namespace engine {
class Button;
}

// The crying boy in the forest: the hero walks in, asks, the boy answers, the hero has an
// idea and a phone swings above his head until the child taps it. The forest stands still.
class GZTalkBoy : public SceneLayer<GZTalkBoy> {
public:
    static constexpr const char* kName = "GZTalkBoy";
    static constexpr const char* kTitle =
        "The crying boy: the hero has an idea; tap the swinging phone";
    static constexpr Trigger kPhone{"phone"};
    static constexpr Trigger kTriggers[] = {kPhone};
    static constexpr int kPhoneTag = 11;

    bool init(int n);

    void HeroWalk(float dt);
    void walkOver();
    void HeroTalk(const char* sound, float delay);
    void HeroTalkOver(float dt);
    void HeroAsk(float dt);
    void genBanAnser(float dt);
    void showPhone(float dt);
    void ShowBtnMusic() {}
    void onButton(int tag);

    WalkSet& walkSet() { return walk_; }

private:
    void addPhone();

    WalkSet walk_{this};
    engine::Button* phone_ = nullptr;  // owned by the hero
    ArmatureModel* boy_ = nullptr;
};
