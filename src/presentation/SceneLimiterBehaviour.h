#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

class Contexts;

namespace engine {
class Transform;
}

// Fits the board's side limits to the screen's aspect a (width over height, from
// ScreenSize of the Data context, but at least 9/16) when the scene starts: limits[0] and limits[1]
// (far and near) get scale x a * 9; limits[2] moves to x = -(a * 4.5 + 0.05) and
// limits[3] and any later ones to x = a * 4.5 + 0.05. Other coordinates stay.
class SceneLimiterBehaviour final : public engine::Behaviour {
  public:
    // The transforms must outlive this behaviour; the screen size is read from contexts.
    SceneLimiterBehaviour(std::vector<engine::Transform*> limits, Contexts& contexts)
        : limits_(std::move(limits)), contexts_(contexts) {}

    [[nodiscard]] const std::vector<engine::Transform*>& limits() const { return limits_; }

    // Needs ScreenSize in the Data context (the game's start-up sets it); throws
    // std::logic_error without it.
    void OnStart() override;
    // The same fitting for a given aspect.
    void Fit(float aspect);

  private:
    std::vector<engine::Transform*> limits_;
    Contexts& contexts_;
};
