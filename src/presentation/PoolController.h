#pragma once

#include <map>
#include <string>

#include "engine/scene/Behaviour.h"
#include "presentation/Pool.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The pools of every asset name in the scene of its object, for as long as that
// object lives (the scene's life, in the game). A pool is made the first time its
// name is asked for and never removed. Living in the scene, it outlasts every
// pooled object's OnDestroy when the scene is torn down.
class PoolController final : public engine::Behaviour {
  public:
    // An active object made from the template named key, reused from its pool when
    // one is there. Throws std::out_of_range when key has no template.
    engine::SceneObject& Get(const std::string& key);
    // Makes objects from the template named key under parent until its pool has made
    // `count`, and keeps them in the pool, inactive.
    void MakeAhead(const std::string& key, std::size_t count, engine::Transform& parent);
    // Gives the object back to the pool of key; an object of "Player" is destroyed.
    // Throws std::out_of_range when key was never asked for.
    void Return(const std::string& key, engine::SceneObject& object);
    // Objects waiting in the pool of key (0 for a name never asked for).
    [[nodiscard]] std::size_t PooledCount(const std::string& key) const;
    // Takes an object that is being destroyed out of the pool of key, if it is there.
    void Forget(const std::string& key, const engine::SceneObject& object);

  private:
    Pool& PoolOf(const std::string& key);

    std::map<std::string, Pool, std::less<>> pools_;
};
