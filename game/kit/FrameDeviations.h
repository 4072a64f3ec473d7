#pragma once

#include <optional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

// Where a corner button sits: a distance from the left or right and from the bottom or top
// edge of the visible area, with or without the visible origin added on each axis (the
// scenes differ in this, so it is part of the data).
struct FramePlace {
    enum class Edge { Near, Far };  // Near: left or bottom; Far: right or top

    float dx = 0;
    Edge xFrom = Edge::Near;
    float dy = 0;
    Edge yFrom = Edge::Near;
    bool originX = true;
    bool originY = false;

    static FramePlace topLeft(float dx, float dy) { return {dx, Edge::Near, dy, Edge::Far}; }
    static FramePlace topRight(float dx, float dy) { return {dx, Edge::Far, dy, Edge::Far}; }
    static FramePlace bottomLeft(float dx, float dy) { return {dx, Edge::Near, dy, Edge::Near}; }
    FramePlace withOriginY() const {
        FramePlace p = *this;
        p.originY = true;
        return p;
    }
    FramePlace withoutOriginX() const {
        FramePlace p = *this;
        p.originX = false;
        return p;
    }

    engine::Vec2 resolve(engine::Vec2 origin, engine::Size visible) const;
};

// A button of the frame, made from local picture files ("" = no pressed picture).
struct FrameButton {
    std::string normal;
    std::string pressed;
    float scale = 1;
    FramePlace place;
    int tag = -1;
};

// How one scene's frame differs from the others: the corner buttons, what refreshing the
// music button does, which way home is, and which keys lead there. Scenes declare one of
// these as a constant instead of building the frame themselves, naming only what differs
// from the story default: story corners, a hidden music button left as it is, the standard
// way home and the back key leading there.
struct FrameDeviations {
    static constexpr int kMusicTag = 102;
    static constexpr int kHomeTag = 103;
    static constexpr int kButtonZ = 110;

    enum class Corners { Story, Wide };
    enum class HomeButton { Corner, None };
    enum class MusicButton { Shown, Hidden, None };
    // Nothing: the button is left as it is. Standard: the picture follows the music flag.
    // WithTune: also starts the scene's tune when music is on and the channel is silent.
    enum class MusicRefresh { Nothing, Standard, WithTune };
    // Standard: timers off, ad code 1, back to the chapter board; Custom: the scene's own.
    enum class HomePath { Standard, Custom };
    // Back: the back key goes home; AnyKey: every released key does; Custom: the scene's own.
    enum class BackKey { Back, AnyKey, Nothing, Custom };

    const char* className = "";
    Corners corners = Corners::Story;
    HomeButton home = HomeButton::Corner;
    MusicButton music = MusicButton::Hidden;
    MusicRefresh refresh = MusicRefresh::Nothing;
    const char* tune = "";
    HomePath homePath = HomePath::Standard;
    BackKey backKey = BackKey::Back;
    // Replaces the corner layout's home button: other pictures, place or tag.
    std::optional<FrameButton> homeButton = std::nullopt;
    // Replaces the corner layout's music button: other pictures, place or scale.
    std::optional<FrameButton> musicButton = std::nullopt;
    // Whether a completed tap logs the click line ("<class>>>>>>>>>>>>>>>>>>> click").
    bool logsClicks = true;

    // The corner layouts' two buttons.
    static FrameButton cornerHome(Corners corners);
    static FrameButton cornerMusic(Corners corners);

    FrameButton homeButtonSpec() const { return homeButton ? *homeButton : cornerHome(corners); }
    FrameButton musicButtonSpec() const {
        return musicButton ? *musicButton : cornerMusic(corners);
    }
};
