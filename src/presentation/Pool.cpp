#include "presentation/Pool.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "presentation/EntityLink.h"
#include "presentation/PoolMember.h"

namespace {
// Enough for the balls and pops of a typical level before the list has to grow.
constexpr std::size_t kInitialCapacity = 50;
}  // namespace

Pool::Pool(engine::Scene& scene, PoolController& owner) : scene_(scene), owner_(owner) {
    ObjectPool_.reserve(kInitialCapacity);
}

engine::SceneObject& Pool::GetFromPool(const std::string& key) {
    if (key != kUnpooledName && !ObjectPool_.empty()) {
        engine::SceneObject* object = ObjectPool_.back();
        ObjectPool_.pop_back();
        object->SetActive(true);
        return *object;
    }
    return Make(key, nullptr);
}

void Pool::MakeAhead(const std::string& key, std::size_t count, engine::Transform& parent) {
    if (key == kUnpooledName) {
        return;
    }
    ObjectPool_.reserve(count);
    while (made_ < count) {
        ReturnToPool(Make(key, &parent));
    }
}

engine::SceneObject& Pool::Make(const std::string& key, engine::Transform* parent) {
    engine::SceneObject& made = scene_.Instantiate(key, parent);
    made.name(key);
    if (key != kUnpooledName) {
        // Every object made may come back at once: room for all, so returning never allocates.
        ObjectPool_.reserve(++made_);
        made.AddBehaviour<PoolMember>(owner_, key);
        // Every view links an entity: the link comes with the object, not with its first use.
        made.AddBehaviour<EntityLink>();
    }
    return made;
}

void Pool::ReturnToPool(engine::SceneObject& object) {
    ObjectPool_.push_back(&object);
    object.SetActive(false);
}

void Pool::Remove(const engine::SceneObject& object) {
    std::erase(ObjectPool_, &object);
}
