#pragma once

#include <glm/vec3.hpp>

// Where dragged and turned pieces settle: board points on a square grid, headings and
// ring angles on whole steps of degrees, scales on steps of a tenth. Switched off, every
// value stays as given.
class SnapGrid {
  public:
    static constexpr float DefaultStep = 0.25F;
    static constexpr float DefaultAngleStep = 15.0F;
    static constexpr float ScaleStep = 0.1F;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void enabled(bool value) { enabled_ = value; }
    [[nodiscard]] float step() const { return step_; }
    // A step of at least a hundredth of a unit.
    void step(float value);
    [[nodiscard]] float angleStep() const { return angleStep_; }

    // The board point nearest to `point` across and along the board; its height stays.
    [[nodiscard]] glm::vec3 Point(glm::vec3 point) const;
    [[nodiscard]] float Angle(float degrees) const;
    [[nodiscard]] float Scale(float value) const;

  private:
    bool enabled_ = true;
    float step_ = DefaultStep;
    float angleStep_ = DefaultAngleStep;
};
