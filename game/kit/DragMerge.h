#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

namespace dragmerge {
// Whether the touch with this id is still down (out of line, away from the director).
bool touchStillDown(int touchId);
}  // namespace dragmerge

// The piece a finger holds. One finger drags at a time: a second one would steal the piece
// and strand it wherever the first finger had it; a finger whose press was lost (it never
// ended) does not block the next one.
template <class Piece>
class DragHold {
public:
    // Another finger still holds a piece.
    bool busy() const;
    void take(Piece* piece, const engine::Touch* touch);
    // The touch is the holding finger's.
    bool by(const engine::Touch* touch) const;
    void release() {
        piece_ = nullptr;
        touchId_ = -1;
    }
    Piece* piece() const { return piece_; }

private:
    Piece* piece_ = nullptr;  // owned by the scene graph
    int touchId_ = -1;
};

// Drag-and-merge, the mechanic of the drag puzzles: the child picks up a piece, drags it and
// lets go; a piece whose box meets the box of the target it belongs to flies onto that
// target's seat, any other drop flies home. A touch gate keeps the child's hands off while
// a right drop is in the air. Pieces and targets share one parent, the board, whose space
// every position here is in. The scene says what a landed drop does.
class DragMerge {
public:
    // How a right drop flies onto its seat.
    struct Flight {
        float seconds = 0.8f;
        // The scale the piece shrinks or grows to on the way; none keeps 1.0.
        std::optional<float> scaleTo;
    };

    struct Config {
        Flight right;
        float backSeconds = 0.9f;
        const char* rightSound = "snd/right.mp3";
        const char* wrongSound = "snd/wrong.mp3";
    };

    // Runs when a right drop has landed, with the gate already open again.
    using Landed = std::function<void()>;
    // Where a right drop lands on target t; the target's own position unless set.
    using Seat = std::function<engine::Vec2(int target)>;

    // A touch that ends within this many board units of where it began, having never gone
    // further, is a tap and not a drop (the forest walk's slack): nothing is judged.
    static constexpr float kTapSlack = 10;

    explicit DragMerge(const Config& config) : config_(config) {}

    // The board is not retained: it belongs to the scene graph, as the pieces and targets do.
    void setBoard(engine::Node* board) { board_ = board; }
    // Pieces are tested in the order added; each one's home is where it stands now.
    void addPiece(engine::Node* piece);
    // Targets and pieces are kept clear of captions: the board takes the touches for them.
    void addTarget(engine::Node* target);
    void setSeat(Seat seat) { seat_ = std::move(seat); }
    void setLanded(Landed landed) { landed_ = std::move(landed); }

    // answer[k] = |r| mod (target count) from the generator as seeded; a clash moves on to
    // the next free target, wrapping round, so no two pieces share a target.
    void drawAnswer();
    // Draws the same way into `count` distinct values below `modulus`.
    static std::vector<int> drawDistinct(int count, int modulus);

    void openGate() { gate_ = true; }
    void closeGate() { gate_ = false; }
    bool gateOpen() const { return gate_; }

    // The touch protocol. Only one finger drags at a time; other fingers are not claimed.
    // A piece is caught at once (a flight home stops under the finger) but only dragged,
    // losing its pulse and, if it lay on its target, its place, once the finger has gone
    // past the tap slack.
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    // The system took the touch away (the game went to the background, say): no drop to
    // judge, so the piece flies home as after a wrong one rather than stay where it was.
    void touchCancelled(engine::Touch* touch);

    // Judges the drop of the dragged piece (no piece: nothing happens): okAnimal when it
    // meets the target it belongs to, cancelAnimal otherwise.
    void checkCanMerge();
    // A right drop: the right sound, the piece counts as placed and flies onto its seat.
    void okAnimal();
    // A wrong drop: the wrong sound and the piece flies home, where it can be caught again.
    void cancelAnimal();
    // The right drop has landed: the gate opens, then the scene's part.
    void moveOver();

    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    engine::Node* piece(int k) const { return pieces_[k]; }
    engine::Vec2 home(int k) const { return homes_[k]; }
    engine::Node* target(int t) const { return targets_[t]; }
    int answer(int k) const { return answer_[k]; }
    const std::vector<int>& answers() const { return answer_; }
    // Whether piece k lies on its target now: a placed piece dragged off again is not.
    bool placed(int k) const { return placed_[k] != 0; }
    bool allPlaced() const;
    engine::Node* draggedPiece() const { return hold_.piece(); }
    // The last piece picked up; a landing drop is this one's.
    int draggedIndex() const { return draggedIndex_; }
    engine::Vec2 seatOf(int target) const;

    // The flight of a right drop: onto `seat` in `flight.seconds` (scaling as it says),
    // then `then`. Shared with the fish pond, whose pieces swim.
    static engine::Action* flightTo(engine::Vec2 seat, const Flight& flight,
                                    std::function<void()> then);

private:
    engine::Vec2 boardPoint(engine::Touch* touch) const;
    // The finger has gone past the tap slack: the held piece follows it from now on.
    void startDrag();
    void flyHome(int k);
    // A touch let go without a drag: a piece caught on its way home flies on.
    void letGoUndragged();

    Config config_;
    engine::Node* board_ = nullptr;
    std::vector<engine::Node*> pieces_;  // owned by the scene graph
    std::vector<engine::Vec2> homes_;
    std::vector<engine::Node*> targets_;
    std::vector<int> answer_;
    std::vector<int> placed_;
    Seat seat_;
    Landed landed_;
    bool gate_ = false;
    DragHold<engine::Node> hold_;
    int draggedIndex_ = 0;
    engine::Vec2 touchStart_;
    bool dragging_ = false;
    bool caughtFlyingHome_ = false;
};

template <class Piece>
bool DragHold<Piece>::busy() const {
    return piece_ && dragmerge::touchStillDown(touchId_);
}

template <class Piece>
void DragHold<Piece>::take(Piece* piece, const engine::Touch* touch) {
    piece_ = piece;
    touchId_ = touch->getId();
}

template <class Piece>
bool DragHold<Piece>::by(const engine::Touch* touch) const {
    return touch->getId() == touchId_;
}
