#pragma once

namespace engine {
class TemplateRegistry;
}

// Registers the templates of the effect assets: "Sound01", "Sound02", "Sound03"
// (an audio source playing the sound of that name, shown by SoundBehaviour) and
// "MergeParticle" (one emitter, shown by ParticleBehaviour). The templates take
// the audio service from the running engine when they are instantiated.
void RegisterPresentationTemplates(engine::TemplateRegistry& templates);
