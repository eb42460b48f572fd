#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/ShapeSweep.h"
#include "engine/physics/detail/PreparedSolver.h"
#include "engine/platform/Contract.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Newton steps that move Bullet's ray contact onto the exact surface.
constexpr int kRefineSteps = 4;
constexpr float kRefineTolerance = 1e-6F;
constexpr float kMinApproach = 1e-4F;
// Normal components this small are noise from rotating an axis-aligned face.
constexpr float kAxisSnap = 1e-6F;
// Sweeps no longer than this many radii walk the tree by their bounding box.
constexpr float kBoxWalkReach = 4.0F;
// A leaf and its parent, and the two the tree makes when it moves the leaf.
constexpr std::size_t kTreeNodesPerCollider = 4;
// Overlapping pairs the broad phase has room for from the start: the shipped boards
// make at most about fifty at once (balls among pieces and a wall's shards).
constexpr int kPairRoom = 256;

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

// The cast is unchecked: every object in the Bullet world must carry its Collider in the user
// pointer.
Collider& ColliderOf(const btCollisionObject* object) {
    return *static_cast<Collider*>(object->getUserPointer());
}

Collider& ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Returns the exact axis when both smaller components are within kAxisSnap, and otherwise the
// normal untouched. For example (1e-7, -0.9999999, 0) becomes (0, -1, 0), while (0.01, 0.99995, 0)
// keeps its real tilt.
glm::vec3 SnapToAxis(glm::vec3 normal) {
    const glm::vec3 size = glm::abs(normal);
    const int axis = size.x >= size.y ? (size.x >= size.z ? 0 : 2) : (size.y >= size.z ? 1 : 2);
    for (int i = 0; i < 3; ++i) {
        if (i != axis && size[i] > kAxisSnap) {
            return normal;
        }
    }
    glm::vec3 snapped(0.0F);
    snapped[axis] = normal[axis] < 0.0F ? -1.0F : 1.0F;
    return snapped;
}

// Filtering happens before Bullet tests the shape, so a collider off the mask cannot shorten the
// ray and hide one behind it. The override replaces Bullet's own group and mask test.
class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ColliderOf(proxy).IsOnLayers(mask_);
    }

  private:
    std::uint32_t mask_;
};

// Walks the broad-phase boxes along a swept sphere's path and keeps, for each of
// several layer masks, the nearest exact contact found.
class NearestContactCollector final : public btBroadphaseRayCallback {
  public:
    NearestContactCollector(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance,
                            std::span<const std::uint32_t> masks, std::span<float> nearest,
                            std::span<Collider*> colliders)
        : origin_(origin),
          direction_(direction),
          radius_(radius),
          maxDistance_(maxDistance),
          masks_(masks),
          nearest_(nearest),
          colliders_(colliders) {
        // These inherited fields are what Bullet's tree ray test reads for its slab tests. A zero
        // component gets a huge inverse instead of a division by zero, and the sign picks which
        // side of a box the path meets first on that axis.
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0.0F ? BT_LARGE_FLOAT : 1.0F / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0F ? 1U : 0U;
        }
        // The limit is measured in multiples of the direction, so it equals a distance only
        // because the caller passes a unit vector.
        m_lambda_max = maxDistance;
        for (const std::uint32_t mask : masks) {
            anyMask_ |= mask;
        }
        // Infinity lets the first contact found win, and a null collider is how the caller
        // recognises a mask without a contact.
        std::fill(nearest.begin(), nearest.end(), std::numeric_limits<float>::infinity());
        std::fill(colliders.begin(), colliders.end(), nullptr);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        Collider& collider = ColliderOf(proxy);
        if (!collider.IsOnLayers(anyMask_)) {
            return true;
        }
        // The path is turned into the shape's frame instead of turning the shape. For a unit
        // quaternion the conjugate is the inverse, and since rotation keeps lengths, the distance
        // found there also holds in the world.
        const glm::quat turn = collider.rotation();
        const glm::quat back = glm::conjugate(turn);
        // The full length is tested even after a nearer contact is known, because a farther
        // collider can still be the first one for another mask.
        const std::optional<float> distance =
            ShapeSweep::Distance(collider.shape(), back * (origin_ - collider.position()), back * direction_,
                                 radius_, maxDistance_);
        if (!distance) {
            return true;
        }
        // One exact test serves all masks. The strict comparison means that of two equally distant
        // colliders the one visited first stays.
        for (std::size_t i = 0; i < masks_.size(); ++i) {
            if (collider.IsOnLayers(masks_[i]) && *distance < nearest_[i]) {
                nearest_[i] = *distance;
                colliders_[i] = &collider;
            }
        }
        return true;
    }

  private:
    glm::vec3 origin_;
    glm::vec3 direction_;
    float radius_;
    float maxDistance_;
    // The three spans view arrays owned by the caller, which must outlive the collector; results
    // are written straight into the last two.
    std::span<const std::uint32_t> masks_;
    std::span<float> nearest_;
    std::span<Collider*> colliders_;
    // Union of all masks, used to turn away a collider that no mask wants before the costly exact
    // test.
    std::uint32_t anyMask_ = 0;
};

// Hands the leaves whose boxes meet a query box to the contact collector.
class BoxWalk final : public btDbvt::ICollide {
  public:
    explicit BoxWalk(btBroadphaseRayCallback& leaves) : leaves_(leaves) {}

    // A leaf of the broad-phase tree stores its proxy as data, so both ways of walking the tree
    // end in the same process call.
    void Process(const btDbvtNode* leaf) override {
        leaves_.process(static_cast<const btBroadphaseProxy*>(leaf->data));
    }

  private:
    btBroadphaseRayCallback& leaves_;
};

class OverlapCollector final : public btDbvt::ICollide {
  public:
    OverlapCollector(glm::vec3 center, float radius, std::uint32_t mask, std::span<Collider*> buffer)
        : center_(center), radius_(radius), mask_(mask), buffer_(buffer) {}

    void Process(const btDbvtNode* leaf) override {
        // The tree walk cannot be stopped from here, so once the buffer is full the remaining
        // leaves are skipped cheaply. An empty buffer therefore gives a count of zero.
        if (count_ == buffer_.size()) {
            return;
        }
        Collider& collider = ColliderOf(static_cast<const btBroadphaseProxy*>(leaf->data));
        // The distance is negative inside a shape, so this one comparison covers a centre within
        // the collider as well as a sphere that just touches it.
        if (collider.IsOnLayers(mask_) && collider.ClosestSurfacePoint(center_).distance <= radius_) {
            buffer_[count_++] = &collider;
        }
    }

    int count() const { return static_cast<int>(count_); }

  private:
    glm::vec3 center_;
    float radius_;
    std::uint32_t mask_;
    std::span<Collider*> buffer_;
    std::size_t count_ = 0;
};

// Pairs made and removed once leave the cache's list and hash table at their size,
// so that a step finding more pairs than ever before (a wall shattering) grows nothing.
void MakeRoomForPairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(pairs) + 1);
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = static_cast<int>(i) + 1;
        proxies[i].m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        proxies[i].m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    for (std::size_t i = 1; i < proxies.size(); ++i) {
        cache.addOverlappingPair(proxies.data(), &proxies[i]);
    }
    for (std::size_t i = 1; i < proxies.size(); ++i) {
        cache.removeOverlappingPair(proxies.data(), &proxies[i], &dispatcher);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<PreparedSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      overlapStack_(std::make_unique<btAlignedObjectArray<const btDbvtNode*>>()) {
    world_->setGravity(btVector3(0.0F, kGravity, 0.0F));
    // Bounds of kinematic bodies are refreshed when they are placed, not every step.
    world_->setForceUpdateAllAabbs(false);
    MakeRoomForPairs(*broadphase_->getOverlappingPairCache(), *dispatcher_, kPairRoom);
}

PhysicsWorld::~PhysicsWorld() {
    // Remove shortens the list by one each time, which ends the loop, and taking the last entry
    // means no other collider has to change its slot.
    while (!colliders_.empty()) {
        Remove(*colliders_.back());
    }
}

void PhysicsWorld::Add(Collider& collider) {
    PC_ASSERT(collider.world_ == nullptr, "a collider is in one world at a time");
    collider.world_ = this;
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    if (collider.followed() != nullptr) {
        SetFollowing(collider, true);
    }
    collider.SyncFromFollowed();
    // Blocks for the collider's broad-phase proxy and its tree leaf, and for the two
    // nodes the tree frees and makes again whenever it moves the leaf between its
    // sets: enabling, disabling and moving it then reuse blocks instead of the heap.
    BulletMemory::Prepare(sizeof(btDbvtProxy), 1);
    BulletMemory::Prepare(sizeof(btDbvtNode), kTreeNodesPerCollider);
    // Room in the world's list of bodies for every collider there is, enabled or not:
    // enabling more of them at once than ever before then grows nothing.
    btCollisionObjectArray& bodies = world_->getCollisionObjectArray();
    if (static_cast<std::size_t>(bodies.capacity()) < colliders_.size()) {
        bodies.reserve(static_cast<int>(colliders_.size() * 2));
    }
    if (collider.enabled()) {
        AttachBody(collider);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    PC_ASSERT(collider.world_ == this, "the collider is in this world");
    // Only enabled colliders have their body in the Bullet world, so a disabled one has nothing to
    // detach.
    if (collider.enabled()) {
        DetachBody(collider);
    }
    if (collider.followed() != nullptr) {
        SetFollowing(collider, false);
    }
    // The last collider fills the gap and takes over the index. Removing slot 1 of 4 moves the
    // collider from slot 3 to slot 1; removing the last one just assigns it to itself. List order
    // is not kept.
    Collider* last = colliders_.back();
    colliders_[collider.worldIndex_] = last;
    last->worldIndex_ = collider.worldIndex_;
    colliders_.pop_back();
    collider.world_ = nullptr;
}

// Switching off requires that the collider is in the follower list, since its stored index is used
// unchecked to move the last follower into its place.
void PhysicsWorld::SetFollowing(Collider& collider, bool following) {
    if (following) {
        collider.followerIndex_ = followers_.size();
        followers_.push_back(&collider);
        return;
    }
    Collider* last = followers_.back();
    followers_[collider.followerIndex_] = last;
    last->followerIndex_ = collider.followerIndex_;
    followers_.pop_back();
}

void PhysicsWorld::AttachBody(Collider& collider) {
    world_->addRigidBody(collider.body_.get());
}

void PhysicsWorld::DetachBody(Collider& collider) {
    world_->removeRigidBody(collider.body_.get());
}

// The body must be attached, because Bullet writes the new box into its broad-phase proxy. A
// placed body needs this call before queries can find it at its new position.
void PhysicsWorld::UpdateBounds(Collider& collider) {
    world_->updateSingleAabb(collider.body_.get());
}

void PhysicsWorld::SyncPoses() {
    // Queries come in bursts between moves; when no transform moved since the
    // last pass there is nothing to check.
    const std::uint64_t latest = Transform::latestPoseVersion();
    if (latest == syncedPoseVersion_) {
        return;
    }
    for (Collider* collider : followers_) {
        collider->SyncFromFollowed();
    }
    // The version read before the loop is stored, so a transform that moves during the pass still
    // triggers another one.
    syncedPoseVersion_ = latest;
}

int PhysicsWorld::SphereOverlap(glm::vec3 center, float radius, std::uint32_t layerMask,
                                std::span<Collider*> buffer) {
    PC_ASSERT(radius >= 0.0F, "a sphere has no negative radius");
    SyncPoses();
    OverlapCollector collector(center, radius, layerMask, buffer);
    // The tree is searched with the cube around the sphere, which also lets in colliders near its
    // corners; the collector's distance test removes those.
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBullet(center), radius);
    // Bullet's broad phase keeps its proxies in two trees and moves them between the two, so both
    // have to be searched.
    for (const btDbvt& tree : broadphase_->m_sets) {
        tree.collideTVNoStackAlloc(tree.m_root, volume, *overlapStack_, collector);
    }
    return collector.count();
}

bool PhysicsWorld::SphereTouches(const Collider& collider, glm::vec3 center, float radius,
                                 std::uint32_t layerMask) {
    if (collider.world() != this || !collider.enabled() || !collider.IsOnLayers(layerMask)) {
        return false;
    }
    SyncPoses();
    // The broad-phase box is a cheap first answer for the many spheres far from it.
    if (const btBroadphaseProxy* proxy = collider.body_->getBroadphaseHandle()) {
        const glm::vec3 low(proxy->m_aabbMin.x(), proxy->m_aabbMin.y(), proxy->m_aabbMin.z());
        const glm::vec3 high(proxy->m_aabbMax.x(), proxy->m_aabbMax.y(), proxy->m_aabbMax.z());
        // On each axis at most one term is positive, giving the vector from the box to the centre.
        // With a box from 0 to 2 on x, a centre at x = 5 and radius 2, it is 3 long, and 9 > 4
        // rules out contact.
        const glm::vec3 outside =
            glm::max(low - center, glm::vec3(0.0F)) + glm::max(center - high, glm::vec3(0.0F));
        if (glm::dot(outside, outside) > radius * radius) {
            return false;
        }
    }
    return collider.ClosestSurfacePoint(center).distance <= radius;
}

std::optional<SweepHit> PhysicsWorld::SphereSweep(glm::vec3 origin, float radius, glm::vec3 direction,
                                                  float maxDistance, std::uint32_t layerMask) {
    std::array<std::optional<SweepHit>, 1> hit;
    SphereSweep(origin, radius, direction, maxDistance, std::span<const std::uint32_t>(&layerMask, 1), hit);
    return hit[0];
}

void PhysicsWorld::SphereSweep(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                               std::span<const std::uint32_t> layerMasks,
                               std::span<std::optional<SweepHit>> nearest) {
    PC_ASSERT(radius > 0.0F, "a shape has a size");
    PC_ASSERT(glm::length(direction) > 0.0F, "a sweep has a direction");
    PC_ASSERT(nearest.size() == layerMasks.size() && layerMasks.size() <= kMaxSweepMasks,
              "one answer for each of at most kMaxSweepMasks masks");
    // Cleared before the early return, so a sweep of no length leaves no answers from an earlier
    // call in the caller's array.
    std::fill(nearest.begin(), nearest.end(), std::nullopt);
    if (maxDistance <= 0.0F) {
        return;
    }
    SyncPoses();
    // With a unit direction, distances along the path are world distances however long the given
    // direction was.
    const glm::vec3 unit = glm::normalize(direction);
    std::array<float, kMaxSweepMasks> distances{};
    std::array<Collider*, kMaxSweepMasks> colliders{};
    const std::span<float> distance_of(distances.data(), layerMasks.size());
    const std::span<Collider*> collider_of(colliders.data(), layerMasks.size());
    NearestContactCollector collector(origin, unit, radius, maxDistance, layerMasks, distance_of,
                                      collider_of);
    const glm::vec3 end = origin + unit * maxDistance;
    // With a radius of 0.5, paths up to 2 units long take the box walk and longer ones the ray
    // walk. The choice affects only cost, as both feed the same collector.
    if (maxDistance <= kBoxWalkReach * radius) {
        // A short path's box hugs it: testing tree boxes against it is cheaper than
        // slab-testing each one against the path.
        BoxWalk walk(collector);
        const glm::vec3 reach(radius);
        const btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(glm::min(origin, end) - reach),
                                                      ToBullet(glm::max(origin, end) + reach));
        for (const btDbvt& tree : broadphase_->m_sets) {
            tree.collideTVNoStackAlloc(tree.m_root, box, *overlapStack_, walk);
        }
    } else {
        // Bullet widens each tree box by these extents, so a ray along the centre's path finds the
        // boxes that the moving sphere could reach.
        const btVector3 reach(radius, radius, radius);
        broadphase_->rayTest(ToBullet(origin), ToBullet(end), collector, -reach, reach);
    }
    for (std::size_t i = 0; i < layerMasks.size(); ++i) {
        if (Collider* collider = collider_of[i]) {
            // Only the nearest contact of each mask needs its point and normal.
            const ColliderShape::SurfacePoint surface =
                collider->ClosestSurfacePoint(origin + unit * distance_of[i]);
            // The surface point is measured from the sphere's centre at contact, which makes it
            // the touching point and its normal the contact normal.
            nearest[i] = SweepHit{surface.point, SnapToAxis(surface.normal), distance_of[i], collider};
        }
    }
}

std::optional<SweepHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    PC_ASSERT(glm::length(ray.direction) > 0.0F, "a ray has a direction");
    if (maxDistance <= 0.0F) {
        return std::nullopt;
    }
    SyncPoses();
    const glm::vec3 unit = glm::normalize(ray.direction);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + unit * maxDistance);
    LayerRayCallback callback(from, to, layerMask);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    // The hit fraction covers the whole segment, so 0.25 of a 40-unit ray starts the refinement at
    // 10. A radius of zero treats the ray as a moving point.
    return Refine(ColliderOf(callback.m_collisionObject), ray.origin, unit, 0.0F,
                  callback.m_closestHitFraction * maxDistance, maxDistance);
}

std::optional<SweepHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                 std::uint32_t layerMask) {
    return SphereSweep(ray.origin, radius, ray.direction, maxDistance, layerMask);
}

std::optional<SweepHit> PhysicsWorld::Refine(Collider& collider, glm::vec3 origin, glm::vec3 direction,
                                             float radius, float distance, float maxDistance) const {
    // Bullet stops a little short of the surface; stepping along the path by the
    // remaining gap lands exactly on flat faces and converges fast on curved ones.
    float travelled = distance;
    ColliderShape::SurfacePoint surface = collider.ClosestSurfacePoint(origin + direction * travelled);
    for (int step = 0; step < kRefineSteps; ++step) {
        const float gap = surface.distance - radius;
        // Speed at which the gap closes per unit travelled. At 60 degrees from the normal it is
        // 0.5, so a gap of 0.01 needs a step of 0.02.
        const float approach = -glm::dot(surface.normal, direction);
        if (std::abs(gap) <= kRefineTolerance || approach <= kMinApproach) {
            break;
        }
        // A negative gap means the point is past the surface and steps back, but never behind the
        // origin.
        travelled = std::max(0.0F, travelled + gap / approach);
        surface = collider.ClosestSurfacePoint(origin + direction * travelled);
    }
    // Refining can push a hit beyond the range, which then counts as a miss. Within the tolerance
    // it is kept and its distance is clamped to the maximum.
    if (travelled > maxDistance + kRefineTolerance) {
        return std::nullopt;
    }
    return SweepHit{surface.point, SnapToAxis(surface.normal), std::min(travelled, maxDistance), &collider};
}

void PhysicsWorld::PrepareSimulated(std::size_t bodies) {
    simulatedBodies_ += bodies;
    solver_->Prepare(simulatedBodies_);
    // The world lists the moving bodies apart: enabling them all at once then grows nothing.
    world_->getNonStaticRigidBodies().reserve(static_cast<int>(simulatedBodies_));
}

void PhysicsWorld::Step(float dt) {
    PC_ASSERT(dt >= 0.0F, "time does not run backwards");
    SyncPoses();
    // With zero substeps Bullet advances by exactly dt instead of splitting time into fixed steps,
    // and a dt of zero simulates nothing.
    world_->stepSimulation(dt, 0);
}

}  // namespace engine
