#pragma once

// Tags that mean the same in every layout of the game, looked up under one name.
namespace layouttag {

// The widget that holds a layout's scenery: the board of a puzzle or a menu, the stage of a
// cut-scene, the village of the opening, the picture of the phone call. Figures, pieces and
// fish are added to it.
inline constexpr int kBackdrop = 249;
// A hidden marker on a stage: where the walking group stops (its height is the walk line).
inline constexpr int kWalkStop = 30;

}  // namespace layouttag
