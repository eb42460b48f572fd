/*
 * Turns pointer and key reports into the state one frame sees. Press and Release set the pointer
 * flags; a change that comes too soon after another waits in pending_ until BeginFrame has cleared
 * the previous frame's flags and applies it. BeginFrame must therefore run before the frame's
 * reports.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Reachable(float coordinate) {
    // std::clamp would hand NaN back unchanged, because every comparison with NaN is false.
    if (std::isnan(coordinate)) {
        return Input::kPointerReach;
    }
    return std::clamp(coordinate, -Input::kPointerReach, Input::kPointerReach);
}

glm::vec2 Reachable(glm::vec2 position) {
    return {Reachable(position.x), Reachable(position.y)};
}

}  // namespace

void Input::BeginFrame() {
    // The frame the pointer came up in was the last of the canvas's press.
    if (up_) {
        takenByCanvas_ = false;
    }
    down_ = false;
    up_ = false;
    keys_.reset();
    clicked_ = nullptr;
    const Pending pending = pending_;
    pending_ = Pending::None;
    if (pending == Pending::Press) {
        Press(pendingPosition_);
    } else if (pending == Pending::Release) {
        Release(pendingPosition_);
    }
}

void Input::PointerPressed(glm::vec2 screen_position) {
    const glm::vec2 position = Reachable(screen_position);
    if (up_ || pending_ != Pending::None) {
        // The pointer already changed phase this frame; the press shows next frame.
        pending_ = Pending::Press;
        pendingPosition_ = position;
        return;
    }
    Press(position);
}

void Input::PointerMoved(glm::vec2 screen_position) {
    const glm::vec2 position = Reachable(screen_position);
    if (pending_ != Pending::None) {
        pendingPosition_ = position;
    }
    position_ = position;
}

void Input::PointerReleased(glm::vec2 screen_position) {
    const glm::vec2 position = Reachable(screen_position);
    if (down_ || pending_ != Pending::None) {
        pending_ = pending_ == Pending::Press ? Pending::None : Pending::Release;
        pendingPosition_ = position;
        return;
    }
    Release(position);
}

PointerPhase Input::pointerPhase() const {
    // The order matters: a press sets both held_ and down_, so down_ is tested before held_, and
    // an unseen cancel hides even a new press.
    if (cancelled_) {
        return PointerPhase::Cancel;
    }
    if (down_) {
        return PointerPhase::Press;
    }
    if (held_) {
        return PointerPhase::Hold;
    }
    return up_ ? PointerPhase::Release : PointerPhase::None;
}

void Input::KeyPressed(Key key) {
    keys_.set(static_cast<std::size_t>(key));
}

void Input::CancelPointer() {
    if (held_) {
        cancelled_ = true;
    }
    // With held_ cleared, a physical release that arrives later only moves position_ and does not
    // raise up_.
    held_ = false;
    down_ = false;
    up_ = false;
    takenByCanvas_ = false;
    pending_ = Pending::None;
}

void Input::Press(glm::vec2 position) {
    position_ = position;
    // A second press while the pointer is held only updates the position, so down_ is not raised
    // twice for one hold.
    if (!held_) {
        held_ = true;
        down_ = true;
    }
}

void Input::Release(glm::vec2 position) {
    position_ = position;
    if (held_) {
        held_ = false;
        up_ = true;
    }
}

}  // namespace engine
