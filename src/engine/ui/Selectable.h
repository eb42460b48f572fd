#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// What a control does for the keyboard: Submit is a panel's main control (Enter or
// Space), Cancel the one that closes it (Escape).
enum class KeyRole { None, Submit, Cancel };

// A control the pointer can press: a button or a toggle. Taps reach it only
// while it is interactable, enabled and its object active.
class Selectable : public Behaviour {
  public:
    KeyRole keyRole() const { return keyRole_; }
    void keyRole(KeyRole value) { keyRole_ = value; }

    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    // A completed tap on the control; returns whether it acted (it was interactable).
    virtual bool OnPointerClick() = 0;

  private:
    bool interactable_ = true;
    KeyRole keyRole_ = KeyRole::None;
};

}  // namespace engine
