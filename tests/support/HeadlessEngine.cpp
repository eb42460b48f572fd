/*
 * Builds an engine over an empty in-memory store and steps it by fixed-length frames, whatever the
 * real time taken.
 */
#include "support/HeadlessEngine.h"

#include "engine/services/MemoryKeyValueStore.h"

HeadlessEngine::HeadlessEngine(std::uint32_t seed)
    : engine_(backend_, std::make_unique<engine::MemoryKeyValueStore>(), seed) {}

void HeadlessEngine::RunFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.RunFrame(engine::HeadlessBackend::kFrameSeconds);
    }
}
