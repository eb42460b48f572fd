#pragma once

#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"

// The engine's services alone, headless, over an empty in-memory store: for tests of
// the layers that know nothing of the game. The game's test world builds on the same
// backend and frame stepping.
class HeadlessEngine {
  public:
    explicit HeadlessEngine(std::uint32_t seed = 1);
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    [[nodiscard]] engine::Engine& engine() { return engine_; }
    [[nodiscard]] engine::HeadlessBackend& backend() { return backend_; }

    // Whole engine frames of 1/60 s each: input, fixed steps, updates, routines and tweens.
    void RunFrames(int frames) { RunFrames(engine_, frames); }
    static void RunFrames(engine::Engine& engine, int frames);

  private:
    engine::HeadlessBackend backend_;
    engine::Engine engine_;
};
