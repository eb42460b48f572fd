#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/framework/Entity.h"
#include "ecs/framework/GroupBase.h"
#include "ecs/framework/IGroupObserver.h"

namespace ecs {

// Gathers, without duplicates and in the order first seen, the entities for
// which a watched group event fired, retaining each until it is cleared.
class Collector : public IGroupObserver {
public:
    using Trigger = std::pair<GroupBase*, GroupEvent>;

    explicit Collector(std::vector<Trigger> triggers);
    ~Collector() override;
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    void Activate();
    // Stops watching and drops what was collected.
    void Deactivate();
    void ClearCollectedEntities();
    // Empties the collector like ClearCollectedEntities, except that each entity
    // for which keep(entity) is true is appended to kept and stays retained, now
    // by newOwner, who must release it. newOwner must not hold any of them yet.
    template <class TEntity, class TKeep>
    void HandOverCollectedEntities(const void* newOwner, std::vector<TEntity*>& kept, TKeep keep);

    [[nodiscard]] int count() const { return static_cast<int>(collected_.size()); }
    [[nodiscard]] const std::vector<Entity*>& collectedEntities() const { return collected_; }

    void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) override;
    void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) override;

private:
    void Collect(Entity& entity);

    std::vector<Trigger> triggers_;
    bool active_ = false;
    std::vector<Entity*> collected_;
    std::vector<std::uint8_t> isCollected_;  // by entity id
};

template <class TEntity, class TKeep>
void Collector::HandOverCollectedEntities(const void* newOwner, std::vector<TEntity*>& kept, TKeep keep) {
    for (Entity* entity : collected_) {
        isCollected_[static_cast<std::size_t>(entity->id())] = 0;
        auto* typed = static_cast<TEntity*>(entity);
        if (keep(*typed)) {
            entity->ReplaceOwner(this, newOwner);
            kept.push_back(typed);
        } else {
            entity->Release(this);
        }
    }
    collected_.clear();
}

}  // namespace ecs
