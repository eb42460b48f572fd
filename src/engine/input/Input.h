#pragma once

#include <bitset>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"
#include "engine/input/PointerPhase.h"

namespace engine {

class Selectable;

// The primary pointer (mouse button or touch) and key presses, as seen by one
// frame. A backend calls BeginFrame, then reports what happened since the last
// frame. The pointer changes phase at most once per frame: a press and release
// that arrive in the same frame report down in that frame and up in the next,
// so a per-frame sampler never misses either.
class Input {
  public:
    // Starts a frame: forgets this frame's transitions and key presses, then
    // applies a transition held over from the previous frame.
    void BeginFrame();

    // Positions are screen pixels, origin bottom-left, y up. A position farther
    // than kPointerReach from the screen's origin on either axis (or not a number)
    // is held at that reach: there the pointer hits nothing, and the rays and
    // points made from it stay finite.
    static constexpr float kPointerReach = 1.0e6F;
    void PointerPressed(glm::vec2 position);
    void PointerMoved(glm::vec2 position);
    void PointerReleased(glm::vec2 position);
    void KeyPressed(Key key);
    // The pointer is taken from the game (a pause began): a held pointer counts as let go
    // without a release of its own, and a press or release held over is dropped. The next
    // frame the game runs sees it as cancelled.
    void CancelPointer();
    // The game ran a frame and has seen the cancel.
    void CancelSeen() { cancelled_ = false; }
    // A control pressed by a script or a bot rather than under the pointer. It acts
    // with this frame's taps, inside the frame, so that what it changes is stored
    // with the frame; the next BeginFrame forgets it.
    void ControlClicked(Selectable& control) { clicked_ = &control; }
    // The press of this frame went to the user interface: until the pointer comes up,
    // it is the canvas's alone.
    void TakeForCanvas() { takenByCanvas_ = held_; }

    // The pointer went down in this frame.
    bool GetPointerDown() const { return down_; }
    // The pointer is down (including the frame it went down in).
    bool GetPointer() const { return held_; }
    // The pointer came up in this frame.
    bool GetPointerUp() const { return up_; }
    glm::vec2 pointerPosition() const { return position_; }
    // A held pointer was taken away since the game last ran a frame (see CancelPointer).
    bool GetPointerCancelled() const { return cancelled_; }
    // The control pressed in this frame without the pointer, or nullptr.
    Selectable* clickedControl() const { return clicked_; }
    // The pointer went down on the user interface, and this frame is still part of that
    // press (up to the frame it comes up in): the board is not to act on it.
    bool GetPointerTakenByCanvas() const { return takenByCanvas_; }
    // The pointer's phase in this frame, as one: Cancel while a cancel is unseen, then
    // press, hold, release or none.
    PointerPhase pointerPhase() const;

    // The key was pressed in this frame.
    bool GetKeyDown(Key key) const { return keys_.test(static_cast<std::size_t>(key)); }

  private:
    enum class Pending { None, Press, Release };

    void Press(glm::vec2 position);
    void Release(glm::vec2 position);

    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    bool cancelled_ = false;
    bool takenByCanvas_ = false;
    glm::vec2 position_{0.0F};
    Pending pending_ = Pending::None;
    glm::vec2 pendingPosition_{0.0F};
    std::bitset<kKeyCount> keys_;
    Selectable* clicked_ = nullptr;
};

}  // namespace engine
