#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/backends/headless/HeadlessBackend.h"

class GameData;

// One game played headless in this process on an in-memory store, begun from a
// given stored progress and seed: the same start gives the same game, frame by
// frame, for the same input.
class HeadlessPlay {
  public:
    struct Start {
        const GameData* data = nullptr;  // outlives every game begun from it
        // Stored values by name, as StoredProgress reads them; the rest as a new installation.
        nlohmann::json stored = nlohmann::json::object();
        std::uint32_t seed = 0;
        GameStartUp::Options options;
    };

    // A rehearsal plays over the living game's world (see GameWorld).
    explicit HeadlessPlay(const Start& start, GameWorld::Nesting nesting = GameWorld::Nesting::Alone);
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    [[nodiscard]] GameRunner& runner() { return runner_; }
    [[nodiscard]] engine::HeadlessBackend& backend() { return backend_; }
    [[nodiscard]] engine::Engine& engine() { return world_.engine(); }
    [[nodiscard]] Contexts& contexts() { return world_.contexts(); }

  private:
    engine::HeadlessBackend backend_;
    GameWorld world_;
    GameRunner runner_;
};
