#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ecs/framework/GroupBase.h"
#include "ecs/framework/IEntityHolder.h"

namespace ecs {

class ContextBase;
class Entity;

// Gathers, without duplicates and in the order first seen, the entities for
// which a watched group event fired, retaining each until it is cleared.
// All triggers watch groups of one context. Entities are kept by id, so that
// collecting and handing over never reads the entity objects.
class Collector final : public IEntityHolder {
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
    // the caller: `taken` (emptied first) receives the entity ids in collection
    // order, and the caller must release each with ContextBase::ReleaseByFramework.
    void TakeCollectedIds(std::vector<int>& taken);

    [[nodiscard]] int count() const { return static_cast<int>(collected_.size()); }
    // Room to collect this many entities, and the room there is.
    void Reserve(int entities);
    [[nodiscard]] std::size_t capacity() const { return collected_.capacity(); }
    // The collected entities in collection order (a view rebuilt on each call).
    [[nodiscard]] const std::vector<Entity*>& collectedEntities() const;
    [[nodiscard]] ContextBase& context() const { return context_; }

    [[nodiscard]] bool Holds(const Entity& entity) const override;

  private:
    // Groups, and the context for a write in place, call Collect for the events the collector watches.
    friend class ContextBase;
    friend class GroupBase;
    inline void Collect(Entity& entity);
    void GrowMarks(std::size_t id);
    // Forgets every mark at once: an entity is collected when its mark equals the round.
    void NextRound();

    std::vector<Trigger> triggers_;
    ContextBase& context_;
    bool active_ = false;
    std::vector<int> collected_;
    // Sized by Reserve and traded for a smaller list a taker brings, so that the two
    // lists that change places on each take both have the room.
    std::vector<int> spare_;
    mutable std::vector<Entity*> collectedView_;
    // By entity id, one byte each: a pass that collects many entities streams through them.
    std::vector<std::uint8_t> marks_;
    std::uint8_t round_ = 1;
};

}  // namespace ecs
