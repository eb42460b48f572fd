/*
 * Turns entities that gain an asset into linked views. The collector gathers them, Filter drops
 * those already served, and Execute takes a pooled object for each one left and records its view
 * on the entity.
 */
#include "presentation/AddViewSystem.h"

#include "engine/platform/Contract.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "presentation/IView.h"
#include "presentation/PoolController.h"

AddViewSystem::AddViewSystem(Contexts& contexts, engine::Scene& scene, PoolController& pools)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Asset())),
      pools_(pools),
      parent_(&scene.CreateObject("Views").transform()) {}

IView& AddViewSystem::InstantiateView(GameEntity& entity) {
    const std::string& name = entity.asset().Name;
    engine::SceneObject& object = pools_.Get(name);
    // Pooled objects never leave the parent, so reuse moves nothing in the hierarchy.
    if (object.transform().parent() != parent_) {
        object.transform().SetParent(parent_, true);
    }
    auto* view = object.GetBehaviourInChildren<IView>(true);
    PC_ASSERT(view != nullptr,
              "The template of \"" + name + "\" has no view behaviour: add one that implements IView.");
    view->Link(entity);
    return *view;
}

void AddViewSystem::MakeAhead(const std::string& asset, std::size_t count) {
    // Passing the parent here lets InstantiateView skip reparenting later.
    pools_.MakeAhead(asset, count, *parent_);
}

bool AddViewSystem::Filter(GameEntity& entity) {
    // Checked again because an entity may have lost its asset or gained a view since it was
    // collected.
    return entity.hasAsset() && !entity.hasView();
}

void AddViewSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        IView& view = InstantiateView(*entity);
        // From here on Filter rejects the entity, so it gets no second view.
        entity->AddView(&view);
    }
}
