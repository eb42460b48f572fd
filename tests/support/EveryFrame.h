#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Behaviour.h"

// Runs a check in every frame's update step, for tests that watch what the game sees
// frame by frame.
class EveryFrame : public engine::Behaviour {
  public:
    explicit EveryFrame(std::function<void()> check) : check_(std::move(check)) {}

    void Update() override { check_(); }

  private:
    std::function<void()> check_;
};
