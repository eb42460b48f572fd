#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a tap (or Click) calls its handlers in the order they were added.
class Button : public Selectable {
  public:
    void AddClickHandler(std::function<void()> handler);
    // Calls the handlers if the button is interactable; returns whether it did. A
    // handler that throws is reported on stderr and the others still run.
    bool Click();
    bool OnPointerClick() override { return Click(); }

  private:
    std::vector<std::function<void()>> handlers_;
};

}  // namespace engine
