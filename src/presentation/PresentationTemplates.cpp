#include "presentation/PresentationTemplates.h"

#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/services/AudioSource.h"
#include "presentation/ParticleBehaviour.h"
#include "presentation/SoundBehaviour.h"
#include "presentation/SoundNames.h"

namespace {
constexpr int MergeSparks = 44;
constexpr float MergeSparkSeconds = 0.9F;
constexpr float MergeBurstScale = 1.5F;
}  // namespace

void RegisterPresentationTemplates(engine::TemplateRegistry& templates, engine::Audio& audio) {
    // A chain turns many balls into pops within a few frames: that sound is
    // the quietest, so a burst of them adds up without drowning the rest.
    struct Sound {
        const char* name;
        float volume;
    };
    for (const Sound sound : {Sound{"Sound01", 0.8F}, Sound{"Sound02", 0.45F}, Sound{"Sound03", 1.0F},
                              Sound{PurchaseSound, 0.7F}, Sound{LevelCompleteSound, 0.9F},
                              Sound{LevelFailSound, 0.8F}}) {
        templates.Register(sound.name, [sound, &audio](engine::SceneObject& root) {
            auto& source = root.AddBehaviour<engine::AudioSource>(audio, sound.name);
            source.volume(sound.volume);
            root.AddBehaviour<SoundBehaviour>(source);
        });
    }
    templates.Register("MergeParticle", [](engine::SceneObject& root) {
        auto& burst = root.AddBehaviour<engine::ParticleEmitter>(ParticleBehaviour::PopMaterialName(0));
        // Two pops becoming one: a fuller, wider burst than a pop's own.
        burst.sparks(MergeSparks, MergeSparkSeconds);
        root.transform().localScale(glm::vec3(MergeBurstScale));
        root.AddBehaviour<ParticleBehaviour>(burst, std::vector<engine::ParticleEmitter*>{&burst});
    });
}
