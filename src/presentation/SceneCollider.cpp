/*
 * Owns a collider and ties its stay in the physics world to the scene object: creation adds it,
 * enabling and disabling switch it, and destruction takes it out.
 */
#include "presentation/SceneCollider.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

SceneCollider::SceneCollider(std::unique_ptr<engine::Collider> collider) : collider_(std::move(collider)) {}

SceneCollider::~SceneCollider() = default;

void SceneCollider::OnCreate() {
    engine::Engine::Current().physics().Add(*collider_);
    collider_->Follow(&transform());
}

void SceneCollider::OnEnable() { collider_->enabled(true); }

// A pooled (inactive) object must not stop balls or catch the pointer.
void SceneCollider::OnDisable() { collider_->enabled(false); }

void SceneCollider::OnDestroy() {
    // Following ends first, so the collider keeps no pointer to a transform about to go.
    collider_->Follow(nullptr);
    if (collider_->world() != nullptr) {
        collider_->world()->Remove(*collider_);
    }
}
