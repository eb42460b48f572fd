#include "engine/Engine.h"

#include <cassert>

#include "engine/services/SoundSynthesizer.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {

// No sound files are shipped: the game's sounds are made here, by asset name.
void AddGameSounds(Audio& audio) {
    audio.Add(SoundSynthesizer::Blip("Sound01", 660.0f, 0.09f));   // a pop picked up or put down
    audio.Add(SoundSynthesizer::Pop("Sound02", 520.0f, 0.16f));    // a ball turning into a pop
    audio.Add(SoundSynthesizer::Glide("Sound03", 440.0f, 880.0f, 0.25f));  // two pops merging
}

}  // namespace

Engine::Engine(IBackend& backend, std::unique_ptr<IKeyValueStore> store, std::uint32_t seed)
    : backend_(backend),
      scene_(time_),
      routines_(time_),
      store_(std::move(store)),
      audio_(backend.audioDevice()),
      browser_(backend.urlOpener()),
      random_(seed) {
    assert(current_ == nullptr && "only one Engine may live at a time");
    assert(store_ != nullptr);
    AddGameSounds(audio_);
    current_ = this;
}

Engine::~Engine() { current_ = nullptr; }

Engine& Engine::Current() {
    assert(current_ != nullptr && "no Engine is alive");
    return *current_;
}

void Engine::RunFrame(float seconds) {
    // FRAME LOOP NOT YET WIRED: waits for the engine's frame driver.
    time_.BeginFrame(seconds);
}

}  // namespace engine
