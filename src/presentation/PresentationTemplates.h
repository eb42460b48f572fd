#pragma once

namespace engine {
class Audio;
class TemplateRegistry;
}  // namespace engine

// Registers the templates of the effect assets: "Sound01", "Sound02", "Sound03"
// (an audio source playing the sound of that name, shown by SoundBehaviour) and
// "MergeParticle" (one emitter, shown by ParticleBehaviour). The sounds play on
// audio, which outlives every object made from them.
void RegisterPresentationTemplates(engine::TemplateRegistry& templates, engine::Audio& audio);
