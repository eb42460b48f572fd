#include "core/GameWorld.h"

#include "engine/scene/SceneObject.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "presentation/PoolController.h"

GameWorld::GameWorld(engine::IBackend& backend, std::unique_ptr<engine::IKeyValueStore> store,
                     std::uint32_t seed)
    : contexts_(std::make_unique<Contexts>()),
      engine_(backend, std::move(store), seed),
      pools_(engine_.scene().CreateObject("Pools").AddBehaviour<PoolController>()) {
    Registry::UseStore(engine_.store());
    Registry::UseRandom(engine_.random());
}

GameWorld::~GameWorld() {
    // No system runs while the scene is torn down, so the progress can go first.
    Registry::Forget(engine_.store());
}
