#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/SweepHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btDiscreteDynamicsWorld;
struct btDbvtNode;
template <typename T>
class btAlignedObjectArray;

namespace engine {

class Collider;
class PreparedSolver;

// The colliders of a scene, answering overlap, sweep and ray queries filtered by
// 32-bit layer masks (bit i = layer i), and stepping the simulated bodies.
// Followed transforms are synced lazily: before each query and step, only the
// colliders whose transform changed are moved.
class PhysicsWorld {
  public:
    static constexpr float kGravity = -9.81F;

    PhysicsWorld();
    // Colliders still in the world are released from it, not destroyed.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The collider must not be in a world. It stays owned by the caller.
    void Add(Collider& collider);
    // The collider must be in this world.
    void Remove(Collider& collider);
    std::size_t colliderCount() const { return colliders_.size(); }

    // Stores the colliders that touch or overlap the sphere into buffer, never more
    // than its size, in no particular order; answers how many it stored.
    [[nodiscard]] int SphereOverlap(glm::vec3 center, float radius, std::uint32_t layerMask,
                                    std::span<Collider*> buffer);

    // Whether SphereOverlap would store this one collider: it is in this world,
    // enabled, on the mask, and touches or overlaps the sphere. For callers that
    // keep their own short list of candidates instead of walking the tree.
    [[nodiscard]] bool SphereTouches(const Collider& collider, glm::vec3 center, float radius,
                                     std::uint32_t layerMask);

    // First contact of a sphere moved from origin along direction (non-zero) for at
    // most maxDistance. Colliders the sphere already overlaps at origin are skipped.
    // The point lies on the collider's surface; distance is how far the sphere moved.
    [[nodiscard]] std::optional<SweepHit> SphereSweep(glm::vec3 origin, float radius, glm::vec3 direction,
                                                      float maxDistance, std::uint32_t layerMask);
    // The same sweep walked once for several layer masks: nearest[i] is the first
    // contact with a collider on layerMasks[i], or none. At most kMaxSweepMasks masks.
    static constexpr std::size_t kMaxSweepMasks = 4;
    void SphereSweep(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                     std::span<const std::uint32_t> layerMasks, std::span<std::optional<SweepHit>> nearest);
    // First surface the ray meets within maxDistance.
    [[nodiscard]] std::optional<SweepHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask);
    // SphereSweep along a ray.
    [[nodiscard]] std::optional<SweepHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                                     std::uint32_t layerMask);

    // Makes room for this many more bodies that may be simulated together (the
    // fragments of a wall), so that their falling does not grow the solver's arrays.
    void PrepareSimulated(std::size_t bodies);

    // Advances the simulated bodies by dt seconds in one step, under gravity along -y.
    void Step(float dt);

    // Moves colliders whose followed transform changed. Queries and Step call it;
    // it looks at every collider that follows a transform.
    void SyncPoses();

  private:
    friend class Collider;

    void SetFollowing(Collider& collider, bool following);
    void AttachBody(Collider& collider);
    void DetachBody(Collider& collider);
    void UpdateBounds(Collider& collider);
    std::optional<SweepHit> Refine(Collider& collider, glm::vec3 origin, glm::vec3 direction, float radius,
                                   float distance, float maxDistance) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<PreparedSolver> solver_;
    std::size_t simulatedBodies_ = 0;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Reused by overlap queries so a warm query does not allocate.
    std::unique_ptr<btAlignedObjectArray<const btDbvtNode*>> overlapStack_;
    std::vector<Collider*> colliders_;
    // The colliders that follow a transform: the only ones a sync has to look at.
    std::vector<Collider*> followers_;
    std::uint64_t syncedPoseVersion_ = 0;
};

}  // namespace engine
