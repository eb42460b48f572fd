#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

// Puts a collider of its own into the engine's physics world for as long as its
// object lives, following the object's transform, and found by queries only while
// the object is active. For scene content that has no entity (the side limits,
// the ground) and for view templates alike.
class SceneCollider final : public engine::Behaviour {
public:
    explicit SceneCollider(std::unique_ptr<engine::Collider> collider);
    ~SceneCollider() override;

    [[nodiscard]] engine::Collider& collider() const { return *collider_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::Collider> collider_;
};
