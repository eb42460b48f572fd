#pragma once

#include <cstdint>
#include <memory>

#include "engine/Engine.h"

class Contexts;
class PoolController;

namespace engine {
class IBackend;
class IKeyValueStore;
}  // namespace engine

// One game's world: the engine's services over a backend, the entity contexts and
// the pools of view objects in the engine's scene. Systems, behaviours and object
// templates are handed what they use of it when they are made. While it lives the
// stored progress (Registry) reads and writes its store and draws from its random
// service, so it serves one world at a time. A second world made while one lives
// stops the program with a message, unless it says it plays over the living one
// for a while (a rehearsal of its game): then the progress is the newer world's
// until it goes, and comes back to the living one. Nothing of a world outlives it.
class GameWorld {
  public:
    enum class Nesting { Alone, OverTheLiving };

    // The backend must outlive the world; the store is the player's. Alone, no other
    // world may be alive; over the living one, it must go before that one does.
    GameWorld(engine::IBackend& backend, std::unique_ptr<engine::IKeyValueStore> store, std::uint32_t seed,
              Nesting nesting = Nesting::Alone);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    [[nodiscard]] engine::Engine& engine() { return engine_; }
    [[nodiscard]] Contexts& contexts() { return *contexts_; }
    [[nodiscard]] PoolController& pools() { return pools_; }

  private:
    // The world the stored progress serves, and the one it served before this one.
    static GameWorld* served_;
    GameWorld* under_ = nullptr;

    // The contexts outlive the engine: the scene's systems and views hold entities.
    std::unique_ptr<Contexts> contexts_;
    engine::Engine engine_;
    // On an object of the engine's scene: it outlasts the hooks of every pooled
    // object when the scene is torn down.
    PoolController& pools_;
};
