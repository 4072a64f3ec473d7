/*
 * Turns touches on a board into pieces caught, dragged and judged. A press only records a hold;
 * movement past the tap slack makes it a drag, and letting go then starts a flight to the seat or
 * back home. The gate stays shut during a flight to the seat and reopens when it lands. Homes,
 * answers and placed marks share the piece's index, while an answer's value indexes the targets,
 * so the pieces, targets and answers must be set before a drop is judged.
 */
#include "game/kit/DragMerge.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "game/core/SoundManager.h"
#include "game/kit/Captions.h"

void DragMerge::addTarget(engine::Node* target) {
    targets_.push_back(target);
    Captions::keepClearOf(target);
}

// The home is read here, so a piece must already stand in its resting place when it is added.
void DragMerge::addPiece(engine::Node* piece) {
    pieces_.push_back(piece);
    Captions::keepClearOf(piece);  // the board takes the touches, not the piece
    homes_.push_back(piece->getPosition());
    placed_.push_back(0);
}

// With modulus 3 and random numbers 4, 4 and 7, the first gives 1, the second clashes and moves to
// 2, the third passes 1 and 2 and wraps to 0. The count must not exceed the modulus, or the search
// for a free value would not end.
std::vector<int> DragMerge::drawDistinct(int count, int modulus) {
    std::vector<int> drawn;
    for (int k = 0; k < count; ++k) {
        int m = static_cast<int>(std::labs(lrand48()) % modulus);
        while (std::find(drawn.begin(), drawn.end(), m) != drawn.end()) m = (m + 1) % modulus;
        drawn.push_back(m);
    }
    return drawn;
}

void DragMerge::drawAnswer() {
    answer_ = drawDistinct(pieceCount(), static_cast<int>(targets_.size()));
}

bool dragmerge::touchStillDown(int touchId) {
    return engine::Director::getInstance()->getEventDispatcher()->hasActiveTouch(touchId);
}

engine::Vec2 DragMerge::boardPoint(engine::Touch* touch) const {
    return board_->convertToNodeSpace(touch->getLocation());
}

namespace {

// The flight home of a wrong drop, so a catch can stop it and leave the pulse.
constexpr int kFlightHomeTag = 0x4d48;

}  // namespace

bool DragMerge::touchBegan(engine::Touch* touch) {
    engine::log("ccTouchesBegan ");
    if (!gate_ || hold_.busy()) return false;
    engine::Vec2 at = boardPoint(touch);
    for (int k = 0; k < pieceCount(); ++k) {
        engine::Node* piece = pieces_[k];
        // A key gone into its lock has faded out: nothing is left to catch.
        if (!piece->isVisible() || piece->getOpacity() == 0) continue;
        if (!piece->getBoundingBox().containsPoint(at)) continue;
        // Asked before the flight is stopped, because afterwards the tag finds nothing.
        caughtFlyingHome_ = piece->getActionByTag(kFlightHomeTag) != nullptr;
        piece->stopActionByTag(kFlightHomeTag);
        hold_.take(piece, touch);
        draggedIndex_ = k;
        touchStart_ = at;
        dragging_ = false;
        return true;
    }
    return false;
}

void DragMerge::startDrag() {
    dragging_ = true;
    // Stops its pulse: a piece on the move is the child's.
    hold_.piece()->stopAllActions();
    placed_[draggedIndex_] = 0;
}

void DragMerge::touchMoved(engine::Touch* touch) {
    engine::log("ccTouchesMoved");
    if (!hold_.piece() || !hold_.by(touch)) return;
    engine::Vec2 at = boardPoint(touch);
    // With a slack of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and still a
    // tap; (106, 109) starts the drag. Coming back nearer does not undo it.
    if (!dragging_ && at.distance(touchStart_) > kTapSlack) startDrag();
    if (dragging_) hold_.piece()->setPosition(at);
}

void DragMerge::touchEnded(engine::Touch* touch) {
    engine::log("ccTouchesEND...");
    if (!hold_.by(touch)) return;
    // A quick flick may end without a move event beyond the slack, so the distance is checked once
    // more.
    if (hold_.piece() && !dragging_ && boardPoint(touch).distance(touchStart_) > kTapSlack)
        startDrag();
    if (dragging_) {
        checkCanMerge();
    } else if (hold_.piece()) {
        letGoUndragged();
    }
    // Released last, since judging the drop still needs the held piece.
    hold_.release();
}

void DragMerge::touchCancelled(engine::Touch* touch) {
    if (!hold_.by(touch)) return;
    if (hold_.piece() && dragging_) {
        cancelAnimal();
    } else if (hold_.piece()) {
        letGoUndragged();
    }
    hold_.release();
}

// The catch stopped the flight, so without a new one the piece would hang midway. A piece tapped
// at rest stays put.
void DragMerge::letGoUndragged() {
    if (caughtFlyingHome_) flyHome(draggedIndex_);
}

// A resumed flight takes the full backSeconds again, however short the way left.
void DragMerge::flyHome(int k) {
    engine::Action* flight = engine::MoveTo::create(config_.backSeconds, homes_[k]);
    flight->setTag(kFlightHomeTag);
    pieces_[k]->runAction(flight);
}

void DragMerge::checkCanMerge() {
    if (!hold_.piece()) return;
    closeGate();
    engine::Node* right = targets_[answer_[draggedIndex_]];
    // Any overlap of the two boxes is enough; the piece need not be centred on its target.
    if (hold_.piece()->getBoundingBox().intersectsRect(right->getBoundingBox())) {
        okAnimal();
    } else {
        cancelAnimal();
    }
}

engine::Vec2 DragMerge::seatOf(int target) const {
    return seat_ ? seat_(target) : targets_[target]->getPosition();
}

// Move and scaling last equally long, so the callback runs when both are done.
engine::Action* DragMerge::flightTo(engine::Vec2 seat, const Flight& flight,
                                    std::function<void()> then) {
    engine::FiniteTimeAction* move = engine::MoveTo::create(flight.seconds, seat);
    if (flight.scaleTo)
        move =
            engine::Spawn::create(move, engine::ScaleTo::create(flight.seconds, *flight.scaleTo));
    return engine::Sequence::create(move, engine::CallFunc::create(std::move(then)));
}

void DragMerge::okAnimal() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffectSound();
    sound->playEffectSound(config_.rightSound);
    // Marked as the flight starts, so allPlaced already counts this piece when the landed callback
    // runs.
    placed_[draggedIndex_] = 1;
    // Whatever scale the stopped pulse left it at.
    hold_.piece()->setScale(1.0f);
    hold_.piece()->runAction(
        flightTo(seatOf(answer_[draggedIndex_]), config_.right, [this] { moveOver(); }));
}

void DragMerge::cancelAnimal() {
    SoundManager::sharedSoundManager()->playEffectSound(config_.wrongSound);
    flyHome(draggedIndex_);
    // The child may catch it again while it flies back.
    openGate();
}

// Opening comes first, so the scene's callback can close the gate again and have it stay closed.
void DragMerge::moveOver() {
    openGate();
    if (landed_) landed_();
}

// Also true when no piece has been added.
bool DragMerge::allPlaced() const {
    return std::all_of(placed_.begin(), placed_.end(), [](int p) { return p != 0; });
}
