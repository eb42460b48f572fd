#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/framework/Entity.h"
#include "ecs/framework/GroupBase.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/IGroupObserver.h"

namespace ecs {

// Gathers, without duplicates and in the order first seen, the entities for
// which a watched group event fired, retaining each until it is cleared.
// All triggers watch groups of one context.
class Collector final : public IGroupObserver, public IEntityHolder {
public:
    using Trigger = std::pair<GroupBase*, GroupEvent>;

    explicit Collector(std::vector<Trigger> triggers);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    void Activate();
    // Stops watching and drops what was collected.
    void Deactivate();
    void ClearCollectedEntities();
    // Empties the collector like ClearCollectedEntities, but the retains pass to
    // the caller: `taken` (emptied first) receives the entities in collection
    // order, and the caller must release each with Entity::ReleaseByFramework.
    void TakeCollectedEntities(std::vector<Entity*>& taken);

    [[nodiscard]] int count() const { return static_cast<int>(collected_.size()); }
    [[nodiscard]] const std::vector<Entity*>& collectedEntities() const { return collected_; }
    [[nodiscard]] ContextBase& context() const { return context_; }

    void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) override;
    void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) override;
    [[nodiscard]] bool Holds(const Entity& entity) const override;

private:
    void Collect(Entity& entity);
    // Forgets every mark at once: an entity is collected when its mark equals the round.
    void NextRound();

    std::vector<Trigger> triggers_;
    ContextBase& context_;
    bool active_ = false;
    std::vector<Entity*> collected_;
    std::vector<std::uint32_t> marks_;  // by entity id
    std::uint32_t round_ = 1;
};

}  // namespace ecs
