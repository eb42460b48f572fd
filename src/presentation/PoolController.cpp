#include "presentation/PoolController.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

std::map<std::string, Pool, std::less<>>& PoolController::PoolDictionary() {
    static std::map<std::string, Pool, std::less<>> dictionary;
    return dictionary;
}

engine::SceneObject& PoolController::Get(const std::string& key) {
    auto& dictionary = PoolDictionary();
    auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        found = dictionary.try_emplace(key).first;
    }
    return found->second.GetFromPool(key);
}

void PoolController::Return(const std::string& key, engine::SceneObject& object) {
    if (key == Pool::kUnpooledName) {
        object.scene().Destroy(object);
        return;
    }
    auto& dictionary = PoolDictionary();
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        throw std::out_of_range("No pool for \"" + key +
                                "\": objects go back under the name they were made with.");
    }
    found->second.ReturnToPool(object);
}

std::size_t PoolController::PooledCount(const std::string& key) {
    const auto& dictionary = PoolDictionary();
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? 0 : found->second.count();
}

void PoolController::Forget(const std::string& key, const engine::SceneObject& object) {
    auto& dictionary = PoolDictionary();
    if (const auto found = dictionary.find(key); found != dictionary.end()) {
        found->second.Remove(object);
    }
}
