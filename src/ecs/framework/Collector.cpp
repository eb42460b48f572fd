#include "ecs/framework/Collector.h"

#include <algorithm>

#include "ecs/framework/Entity.h"

namespace ecs {

Collector::Collector(std::vector<Trigger> triggers) : triggers_(std::move(triggers)) { Activate(); }

Collector::~Collector() { Deactivate(); }

void Collector::Activate() {
    if (active_) {
        return;
    }
    for (auto& [group, event] : triggers_) {
        group->AddObserver(*this, event);
    }
    active_ = true;
}

void Collector::Deactivate() {
    if (!active_) {
        return;
    }
    for (auto& trigger : triggers_) {
        trigger.first->RemoveObserver(*this);
    }
    active_ = false;
    ClearCollectedEntities();
}

void Collector::ClearCollectedEntities() {
    for (Entity* entity : collected_) {
        isCollected_[static_cast<std::size_t>(entity->id())] = 0;
        entity->Release(this);
    }
    collected_.clear();
}

void Collector::OnEntityAdded(GroupBase&, Entity& entity, int, IComponent*) { Collect(entity); }

void Collector::OnEntityRemoved(GroupBase&, Entity& entity, int, IComponent*) { Collect(entity); }

void Collector::Collect(Entity& entity) {
    const auto id = static_cast<std::size_t>(entity.id());
    if (id >= isCollected_.size()) {
        isCollected_.resize(std::max(id + 1, isCollected_.size() * 2), 0);
    }
    if (isCollected_[id] != 0) {
        return;
    }
    isCollected_[id] = 1;
    collected_.push_back(&entity);
    entity.AddOwner(this);  // isCollected_ rules out a second retain
}

}  // namespace ecs
