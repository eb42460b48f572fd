/*
 * Ties a ColliderShape to one Bullet rigid body and keeps the pose of the two sides in step. While
 * kinematic, the pose flows in: SyncFromFollowed or SetWorldPose hands it to ApplyPose, which
 * stores it and places the body. While dynamic, it flows out: position() and rotation() read the
 * body, and WritePoseTo passes them on. SwitchBody moves between the two states, and dynamic_
 * decides which side is believed.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Contract.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

std::unique_ptr<Collider> Collider::Box(glm::vec3 size, int layer) {
    return std::make_unique<Collider>(ColliderShape::Box(size), layer);
}

std::unique_ptr<Collider> Collider::Sphere(float radius, int layer) {
    return std::make_unique<Collider>(ColliderShape::Sphere(radius), layer);
}

std::unique_ptr<Collider> Collider::Cylinder(float radius, float height, int layer) {
    return std::make_unique<Collider>(ColliderShape::Cylinder(radius, height), layer);
}

std::unique_ptr<Collider> Collider::Prism(std::span<const glm::vec2> polygon, float height, int layer) {
    return std::make_unique<Collider>(ColliderShape::Prism(polygon, height), layer);
}

// The body keeps a pointer to the shape owned by shape_, which is declared before body_ and so is
// destroyed after it. The user pointer leads from a Bullet body back to this collider, which
// therefore has to stay at one address. SwitchBody adds the kinematic flag, which zero mass alone
// does not set.
Collider::Collider(ColliderShape shape, int layer) : shape_(std::move(shape)) {
    this->layer(layer);
    btRigidBody::btRigidBodyConstructionInfo info(0.0F, nullptr, &shape_.bulletShape());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    SwitchBody(0.0F);
}

Collider::~Collider() {
    // Runs before the members are destroyed, while the body still exists.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Collider::layer(int value) {
    PC_ASSERT(value >= 0 && value < kLayerCount, "one of the physics layers");
    layer_ = value;
}

// The flag changes while the body is detached: it leaves the world before being disabled and joins
// after being enabled.
void Collider::enabled(bool value) {
    if (value == enabled_) {
        return;
    }
    if (world_ != nullptr && !value) {
        world_->DetachBody(*this);
    }
    enabled_ = value;
    if (world_ != nullptr && value) {
        world_->AttachBody(*this);
    }
}

void Collider::Follow(const Transform* transform) {
    // The world is told only when following starts or stops, not when one transform replaces
    // another.
    if (world_ != nullptr && (followed_ == nullptr) != (transform == nullptr)) {
        world_->SetFollowing(*this, transform != nullptr);
    }
    followed_ = transform;
    // Two transforms can share a version number, so the old one must not count as synced for the
    // new one.
    synced_ = false;
    SyncFromFollowed();
}

void Collider::SetWorldPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    // Otherwise the next change of the followed transform would overwrite this pose.
    Follow(nullptr);
    ApplyPose(position, rotation, scale);
}

glm::vec3 Collider::position() const {
    return dynamic_ ? ToGlm(body_->getWorldTransform().getOrigin()) : position_;
}

glm::quat Collider::rotation() const {
    if (!dynamic_) {
        return rotation_;
    }
    const btQuaternion q = body_->getWorldTransform().getRotation();
    // glm takes w first here, while btQuaternion takes it last, as in ApplyPose.
    return {q.w(), q.x(), q.y(), q.z()};
}

void Collider::MakeDynamic(float mass) {
    PC_ASSERT(mass > 0.0F, "a moving body has a mass");
    SwitchBody(mass);
}

void Collider::MakeKinematic() {
    if (!dynamic_) {
        return;
    }
    SwitchBody(0.0F);
    // The simulation may have moved the body while the transform's version stood still, so the
    // pose is pulled again regardless. This comes after SwitchBody because SyncFromFollowed
    // refuses a dynamic collider.
    synced_ = false;
    SyncFromFollowed();
}

void Collider::SwitchBody(float mass) {
    const bool simulated = mass > 0.0F;
    const bool attached = world_ != nullptr && enabled_;
    // Bullet files a body as static or moving when it is added, so re-add it.
    if (attached) {
        world_->DetachBody(*this);
    }
    btVector3 inertia(0.0F, 0.0F, 0.0F);
    if (simulated) {
        shape_.bulletShape().calculateLocalInertia(mass, inertia);
    }
    const int flags = body_->getCollisionFlags();
    body_->setCollisionFlags(simulated ? flags & ~btCollisionObject::CF_KINEMATIC_OBJECT
                                       : flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; this brings the world-space tensor in line with
    // it at the current rotation.
    body_->updateInertiaTensor();
    body_->setLinearVelocity(btVector3(0.0F, 0.0F, 0.0F));
    body_->setAngularVelocity(btVector3(0.0F, 0.0F, 0.0F));
    body_->clearForces();
    if (dynamic_ && !simulated) {
        // Back under control where the simulation left it.
        position_ = position();
        rotation_ = rotation();
    }
    // Changed only after the copy above, because position() and rotation() read the body only
    // while this is true.
    dynamic_ = simulated;
    if (attached) {
        world_->AttachBody(*this);
    }
    // Kinematic bodies only move when placed; asleep, the step leaves their bounds alone.
    body_->forceActivationState(simulated ? ACTIVE_TAG : ISLAND_SLEEPING);
    // Restarts Bullet's idle timer, so that a newly simulated body does not inherit time already
    // spent at rest.
    body_->setDeactivationTime(0.0F);
}

void Collider::WritePoseTo(Transform& transform) const {
    transform.position(position());
    transform.rotation(rotation());
}

// The scale is already in the shape, so only turn and offset are undone and the distance needs no
// conversion. For an unturned sphere of radius 1 at (10, 0, 0), the point (13, 0, 0) becomes (3,
// 0, 0) locally, giving (11, 0, 0) at distance 2.
ColliderShape::SurfacePoint Collider::ClosestSurfacePoint(glm::vec3 world_point) const {
    const glm::vec3 origin = position();
    const glm::quat turn = rotation();
    ColliderShape::SurfacePoint local = shape_.Closest(glm::conjugate(turn) * (world_point - origin));
    return {turn * local.point + origin, turn * local.normal, local.distance};
}

bool Collider::SyncFromFollowed() {
    if (followed_ == nullptr || dynamic_) {
        return false;
    }
    const std::uint64_t version = followed_->poseVersion();
    if (synced_ && version == syncedVersion_) {
        return false;
    }
    synced_ = true;
    syncedVersion_ = version;
    ApplyPose(followed_->position(), followed_->rotation(), followed_->lossyScale());
    return true;
}

void Collider::ApplyPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    // The scale goes in before the bounds update below, which has to cover the new size.
    if (scale != shape_.scale()) {
        shape_.scale(scale);
    }
    // ClosestSurfacePoint uses the conjugate as the inverse, which holds only for a unit
    // quaternion.
    const glm::quat unit = glm::normalize(rotation);
    position_ = position;
    rotation_ = unit;
    body_->setWorldTransform(btTransform(btQuaternion(unit.x, unit.y, unit.z, unit.w), ToBullet(position)));
    // Bodies not yet in the broad phase get their bounds when they are added.
    if (world_ != nullptr && body_->getBroadphaseHandle() != nullptr) {
        world_->UpdateBounds(*this);
    }
}

}  // namespace engine
