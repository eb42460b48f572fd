#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// A control the pointer can press: a button or a toggle. Taps reach it only
// while it is interactable, enabled and its object active.
class Selectable : public Behaviour {
  public:
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    // A completed tap on the control; returns whether it acted (it was interactable).
    virtual bool OnPointerClick() = 0;

  private:
    bool interactable_ = true;
};

}  // namespace engine
