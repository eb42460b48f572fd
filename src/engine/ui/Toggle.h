#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a tap flips it; every change of isOn calls the changed handlers.
class Toggle : public Selectable {
  public:
    bool isOn() const { return isOn_; }
    // Sets the state; handlers run only if it changes.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    void AddChangedHandler(std::function<void(bool)> handler);
    bool OnPointerClick() override;

  private:
    std::vector<std::function<void(bool)>> handlers_;
    bool isOn_ = false;
};

}  // namespace engine
