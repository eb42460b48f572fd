#pragma once

#include <map>
#include <string>

#include "presentation/Pool.h"

namespace engine {
class SceneObject;
}

// The pools of every asset name, for the whole run. A pool is made the first time
// its name is asked for and never removed.
class PoolController {
  public:
    PoolController() = delete;

    // An active object made from the template named key, reused from its pool when
    // one is there. Throws std::out_of_range when key has no template.
    static engine::SceneObject& Get(const std::string& key);
    // Gives the object back to the pool of key; an object of "Player" is destroyed.
    // Throws std::out_of_range when key was never asked for.
    static void Return(const std::string& key, engine::SceneObject& object);
    // Objects waiting in the pool of key (0 for a name never asked for).
    [[nodiscard]] static std::size_t PooledCount(const std::string& key);
    // Takes an object that is being destroyed out of the pool of key, if it is there.
    static void Forget(const std::string& key, const engine::SceneObject& object);

  private:
    static std::map<std::string, Pool, std::less<>>& PoolDictionary();
};
