#pragma once

#include <cstddef>
#include <string>
#include <vector>

class PoolController;

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

// The inactive objects of one asset name, reused last in, first out.
class Pool {
  public:
    // The name whose objects are never pooled: they are made new and destroyed on return.
    static constexpr const char* kUnpooledName = "Player";

    // Objects are made in scene and marked as members of owner's pools.
    Pool(engine::Scene& scene, PoolController& owner);

    // An active object named key: the one returned last, or, when the pool is empty
    // or key is "Player", a new one from the template of key in the scene (carrying
    // a PoolMember of the owner, unless it is a "Player").
    // Throws std::out_of_range naming the asset when no template is registered.
    engine::SceneObject& GetFromPool(const std::string& key);
    // Makes objects named key under parent until the pool has made `count` (none for
    // "Player"), and keeps them, deactivated.
    void MakeAhead(const std::string& key, std::size_t count, engine::Transform& parent);
    // Keeps the object (deactivated, where it stands) for the next GetFromPool.
    void ReturnToPool(engine::SceneObject& object);
    // Drops the object if the pool holds it (it is being destroyed).
    void Remove(const engine::SceneObject& object);

    [[nodiscard]] std::size_t count() const { return ObjectPool_.size(); }

  private:
    engine::SceneObject& Make(const std::string& key, engine::Transform* parent);

    engine::Scene& scene_;
    PoolController& owner_;
    std::vector<engine::SceneObject*> ObjectPool_;
    std::size_t made_ = 0;
};
