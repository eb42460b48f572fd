/*
 * Routes each request by asset name to that name's Pool. Get and MakeAhead create a missing pool
 * on the way, while Return, PooledCount and Forget only look one up, so asking about an unknown
 * name leaves the map unchanged.
 */
#include "presentation/PoolController.h"

#include "engine/platform/Contract.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

Pool& PoolController::PoolOf(const std::string& key) {
    auto found = pools_.find(key);
    if (found == pools_.end()) {
        // Builds the Pool inside its map node; later insertions don't move it, so returned
        // references stay valid.
        found = pools_.try_emplace(key, sceneObject().scene(), *this).first;
    }
    return found->second;
}

engine::SceneObject& PoolController::Get(const std::string& key) {
    return PoolOf(key).GetFromPool(key);
}

void PoolController::MakeAhead(const std::string& key, std::size_t count, engine::Transform& parent) {
    PoolOf(key).MakeAhead(key, count, parent);
}

void PoolController::Return(const std::string& key, engine::SceneObject& object) {
    // Checked before the lookup because these objects never enter a pool's list.
    if (key == Pool::kUnpooledName) {
        object.scene().Destroy(object);
        return;
    }
    const auto found = pools_.find(key);
    PC_ASSERT(found != pools_.end(),
              "No pool for \"" + key + "\": objects go back under the name they were made with.");
    found->second.ReturnToPool(object);
}

std::size_t PoolController::PooledCount(const std::string& key) const {
    const auto found = pools_.find(key);
    return found == pools_.end() ? 0 : found->second.count();
}

void PoolController::Forget(const std::string& key, const engine::SceneObject& object) {
    if (const auto found = pools_.find(key); found != pools_.end()) {
        found->second.Remove(object);
    }
}
