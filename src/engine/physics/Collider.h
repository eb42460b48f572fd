#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
class Transform;

// A solid on one of 32 layers that physics queries find and that can be switched
// between a kinematic body (placed by its transform) and a simulated one with a
// mass. The game identifies colliders by address, so they neither copy nor move.
class Collider {
  public:
    static constexpr int kLayerCount = 32;

    // Factories for the four shapes; see ColliderShape for the dimensions.
    static std::unique_ptr<Collider> Box(glm::vec3 size, int layer = 0);
    static std::unique_ptr<Collider> Sphere(float radius, int layer = 0);
    static std::unique_ptr<Collider> Cylinder(float radius, float height, int layer = 0);
    static std::unique_ptr<Collider> Prism(std::span<const glm::vec2> polygon, float height, int layer = 0);

    // layer: 0..31. Starts kinematic, enabled, at the origin.
    explicit Collider(ColliderShape shape, int layer = 0);
    // Leaves its world first.
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    const ColliderShape& shape() const { return shape_; }

    int layer() const { return layer_; }
    void layer(int value);
    // True when bit layer() of mask is set.
    bool IsOnLayers(std::uint32_t mask) const { return ((mask >> layer_) & 1U) != 0U; }

    // A disabled collider is found by no query and takes no part in the simulation.
    bool enabled() const { return enabled_; }
    void enabled(bool value);

    // While kinematic, take the world position, rotation and lossy scale of transform
    // whenever its poseVersion changes (checked before every query and step).
    // nullptr stops following. The transform must outlive the following.
    void Follow(const Transform* transform);
    const Transform* followed() const { return followed_; }

    // Places the collider directly; stops following a transform.
    void SetWorldPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale = glm::vec3(1.0F));

    // The pose physics uses: the last synced one, or the simulation's while dynamic.
    glm::vec3 position() const;
    glm::quat rotation() const;

    // Hands the body to the simulation with this mass (> 0), at rest; gravity pulls it.
    void MakeDynamic(float mass);
    // Stops simulating; the body goes back to its followed transform (or stays put).
    void MakeKinematic();
    bool isDynamic() const { return dynamic_; }
    // Copies a simulated pose (world position and rotation) onto a transform.
    void WritePoseTo(Transform& transform) const;

    PhysicsWorld* world() const { return world_; }

    // Closest surface point to a world point, in world space, with the signed distance.
    ColliderShape::SurfacePoint ClosestSurfacePoint(glm::vec3 world_point) const;

  private:
    friend class PhysicsWorld;

    // Pulls the followed transform's pose if it changed; true when the pose moved.
    bool SyncFromFollowed();
    void ApplyPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale);
    // Makes the body simulated with this mass, or kinematic for 0, at rest.
    void SwitchBody(float mass);

    ColliderShape shape_;
    std::unique_ptr<btRigidBody> body_;
    int layer_ = 0;
    bool enabled_ = true;
    bool dynamic_ = false;
    const Transform* followed_ = nullptr;
    std::uint64_t syncedVersion_ = 0;
    bool synced_ = false;
    // The pose last applied, so queries on kinematic colliders need not decompose
    // Bullet's matrix.
    glm::vec3 position_{0.0F};
    glm::quat rotation_{1.0F, 0.0F, 0.0F, 0.0F};
    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    std::size_t followerIndex_ = 0;
};

}  // namespace engine
