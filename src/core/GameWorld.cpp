/*
 * Links live worlds through a static pointer to the newest and each world's pointer to the one
 * beneath, and moves Registry's store and random service along with it.
 */
#include "core/GameWorld.h"

#include "engine/platform/Contract.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "presentation/PoolController.h"

GameWorld* GameWorld::served_ = nullptr;

// Members initialise in header order, so the engine's scene exists before the pools are made in
// it, and under_ takes the old served_ before the body replaces it.
GameWorld::GameWorld(engine::IBackend& backend, std::unique_ptr<engine::IKeyValueStore> store,
                     std::uint32_t seed, Nesting nesting)
    : under_(served_),
      contexts_(std::make_unique<Contexts>()),
      engine_(backend, std::move(store), seed),
      pools_(engine_.scene().CreateObject("Pools").AddBehaviour<PoolController>()) {
    PC_ASSERT(served_ == nullptr || nesting == Nesting::OverTheLiving,
              "a second game world was made while one lives; the stored progress serves one world at a time, "
              "so run other games in processes of their own or as a rehearsal over the living one");
    served_ = this;
    Registry::UseStore(engine_.store());
    Registry::UseRandom(engine_.random());
}

GameWorld::~GameWorld() {
    PC_ASSERT(served_ == this, "a game world went before the rehearsal played over it");
    // No system runs while the scene is torn down, so the progress can go first.
    Registry::Forget(engine_.store());
    // With B made over A, B's under_ is A, so A is served again; a lone world leaves null.
    served_ = under_;
    if (under_ != nullptr) {
        Registry::UseStore(under_->engine_.store());
        Registry::UseRandom(under_->engine_.random());
    }
}
