#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Puts a collider on a scene object: it follows the object's transform and is
// found by queries only while the behaviour is active, so hidden and pooled
// objects are never hit. While the collider is simulated, each frame's update
// moves the object to the simulated pose. The world must outlive the behaviour.
class ColliderBehaviour : public Behaviour {
  public:
    ColliderBehaviour(PhysicsWorld& world, std::unique_ptr<Collider> collider);
    ~ColliderBehaviour() override;

    Collider& collider() const { return *collider_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    PhysicsWorld& world_;
    std::unique_ptr<Collider> collider_;
};

}  // namespace engine
