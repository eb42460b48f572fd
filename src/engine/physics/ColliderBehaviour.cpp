#include "engine/physics/ColliderBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Contract.h"

namespace engine {

ColliderBehaviour::ColliderBehaviour(PhysicsWorld& world, std::unique_ptr<Collider> collider)
    : world_(world), collider_(std::move(collider)) {
    PC_ASSERT(collider_ != nullptr && collider_->world() == nullptr,
              "the behaviour adds a collider of its own to the world");
    // Off until the scene reports the behaviour active.
    collider_->enabled(false);
}

// The collider leaves the world as it is destroyed.
ColliderBehaviour::~ColliderBehaviour() = default;

void ColliderBehaviour::OnCreate() {
    collider_->Follow(&transform());
    world_.Add(*collider_);
}

void ColliderBehaviour::OnEnable() {
    collider_->enabled(true);
}

void ColliderBehaviour::OnDisable() {
    collider_->enabled(false);
}

void ColliderBehaviour::Update() {
    if (collider_->isDynamic()) {
        collider_->WritePoseTo(transform());
    }
}

}  // namespace engine
