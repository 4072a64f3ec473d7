#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

class ArmatureModel;
class SpriteModel;

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

// The forest of the walking scenes: two ground pieces that take turns scrolling from right
// to left, two mushrooms on each, the hero with his sidekick, six counter icons at the top
// right and, where he waits in the forest, the boy. The scene builds it in its own order and
// steps it once a frame; while walking, a tap chooses the hero's height and a mushroom
// passing through him is picked up. Scenes that only stand in the forest leave it paused.
class WalkSet {
public:
    static constexpr int kPieces = 2;
    static constexpr int kMushroomsPerPiece = 2;
    static constexpr int kIcons = 6;
    static constexpr int kHeroZ = 2;
    static constexpr int kIconZ = 1111;

    enum class Counter { Grey, Coloured };
    // What one frame's step did: nothing (paused), a walk, or the sixth pick-up.
    enum class Step { Paused, Walked, Won };

    // The owner is the scene's layer; every node goes into its scene graph.
    explicit WalkSet(engine::Layer* owner) : owner_(owner) {}

    // The two ground pieces with their decorations and their hidden mushrooms.
    void buildGround(engine::Vec2 visibleOrigin, engine::Size visibleSize);
    // The hero at `at`, mirrored to face right, with the sidekick beside him; he walks at
    // his own height until a tap says otherwise.
    ArmatureModel* addHero(engine::Vec2 at);
    // The boy at two thirds of the width, level with where the heroes start, mirrored to face
    // them. After buildGround, whose visible area places him.
    ArmatureModel* addBoy();
    // Piece 0 on the screen, piece 1 waiting on the right, and the counter icons.
    void placePiecesAndCounter(Counter look);

    // One frame of the walk: climb towards the target height, pick up, bring in the next
    // piece, scroll. Fixed steps per frame; allocates nothing unless a mushroom is picked up.
    Step step();

    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    bool isCollecting() const { return collecting_; }
    // The height the hero walks at.
    void aimAt(float y) { targetHeight_ = y; }
    // A touch chooses that height within the band where the whole group stays in view: the
    // sidekick's feet above the bottom edge, the hero's head below the top.
    void steerTo(float touchY);
    float targetHeight() const { return targetHeight_; }

    ArmatureModel* hero() const { return hero_; }
    ArmatureModel* sidekick() const { return sidekick_; }
    engine::Sprite* piece(int p) const { return pieces_[p]; }
    ArmatureModel* mushroom(int p, int k) const { return mushrooms_[p][k]; }
    SpriteModel* icon(int j) const { return icons_[j]; }
    int currentPiece() const { return currentPiece_; }
    int collected() const { return collected_; }
    float groundStep() const { return speedFactor_ * kBaseSpeed; }

private:
    static constexpr float kBaseSpeed = 5;
    static constexpr float kClimbSlack = 10;
    // The sidekick walks 20 below the hero's feet; the hero's head is 130 above them.
    static constexpr float kLowestWalk = 40;
    static constexpr float kHeadroom = 140;

    void climb();
    // Returns true on the sixth pick-up.
    bool pickUp();
    void pickUp(ArmatureModel* mushroom);
    void bringInNextPiece(float step);
    void armMushrooms(int p);

    engine::Layer* owner_;  // not retained: the walk set is the layer's member
    engine::Vec2 visibleOrigin_;
    engine::Size visibleSize_;

    int currentPiece_ = 0;
    engine::Sprite* pieces_[kPieces] = {};
    bool collecting_ = true;
    float firstPieceStartX_ = 0;
    float switchLine_ = 0;
    engine::Sprite* decorations_[kPieces][2] = {};
    float speedFactor_ = 0.8f;
    float climbStep_ = 1.5f;
    int climbDirection_ = 0;
    float targetHeight_ = 0;
    ArmatureModel* sidekick_ = nullptr;
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* mushrooms_[kPieces][kMushroomsPerPiece] = {};
    int collected_ = 0;
    SpriteModel* icons_[kIcons] = {};
    bool paused_ = true;
};
