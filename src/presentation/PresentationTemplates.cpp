#include "presentation/PresentationTemplates.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/services/AudioSource.h"
#include "presentation/ParticleBehaviour.h"
#include "presentation/SoundBehaviour.h"

void RegisterPresentationTemplates(engine::TemplateRegistry& templates) {
    for (const char* sound : {"Sound01", "Sound02", "Sound03"}) {
        templates.Register(sound, [sound](engine::SceneObject& root) {
            auto& source = root.AddBehaviour<engine::AudioSource>(engine::Engine::Current().audio(), sound);
            root.AddBehaviour<SoundBehaviour>(source);
        });
    }
    templates.Register("MergeParticle", [](engine::SceneObject& root) {
        auto& burst = root.AddBehaviour<engine::ParticleEmitter>(ParticleBehaviour::PopMaterialName(0));
        root.AddBehaviour<ParticleBehaviour>(burst, std::vector<engine::ParticleEmitter*>{&burst});
    });
}
