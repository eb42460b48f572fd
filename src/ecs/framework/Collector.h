#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
//
// The retains are the marks by entity id, not counts, so that collecting
// writes nothing else: the context asks the collectors about an entity's marks
// when it counts its retains and before it lets a destroyed one be reused, and
// the collector tells it the ids it lets go of.
class Collector final : public IEntityHolder {
  public:
    using Trigger = std::pair<GroupBase*, GroupEvent>;

    // Watches every trigger's group (all of one context) at once; at least one trigger.
    explicit Collector(std::vector<Trigger> triggers);
    ~Collector();
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // Starts watching (again, after Deactivate); a second call does nothing.
    void Activate();
    // Stops watching and drops what was collected.
    void Deactivate();
    // Lets go of every collected entity, in collection order.
    void ClearCollectedEntities();
    // Empties the collector like ClearCollectedEntities, but the retains pass to
    // the caller: `taken` (emptied first) receives the entity ids in collection
    // order, held for the caller until it drops them one by one or ends the take.
    void TakeCollectedIds(std::vector<int>& taken);
    // Lets go of one taken entity at once (one that the taker's filter rejects).
    void DropTaken(int id);
    // Ends the take; `held` and `more` are every id still held, in the order in which
    // destroyed ones among them become reusable (what the taker kept first).
    void EndTake(std::span<const int> held, std::span<const int> more = {});
    // Whether the taker holds the entity with the id.
    [[nodiscard]] bool IsTaken(int id) const {
        return taking_ && (IsMark(id, takenRound_) || MarkOf(id) == round_ + 1);
    }
    // How many retains the collector and its taker hold on the entity with the id: 0, 1 or 2.
    [[nodiscard]] int HoldsOn(int id) const { return (IsMark(id, round_) ? 1 : 0) + (IsTaken(id) ? 1 : 0); }

    // Entities collected and not yet cleared or taken.
    [[nodiscard]] int count() const { return static_cast<int>(collected_.size()); }
    // Room to collect this many entities, and the room there is.
    void Reserve(int entities);
    [[nodiscard]] std::size_t capacity() const { return collected_.capacity(); }
    // The collected entities in collection order (a view rebuilt on each call).
    [[nodiscard]] const std::vector<Entity*>& collectedEntities() const;
    // The context of the watched groups.
    [[nodiscard]] ContextBase& context() const { return context_; }

    // Whether the entity is collected or taken.
    [[nodiscard]] bool Holds(const Entity& entity) const override;

  private:
    // Groups, and the context for a write in place, call Collect for the events the collector watches.
    friend class ContextBase;
    friend class GroupBase;
    inline void Collect(Entity& entity);
    void GrowMarks(std::size_t id);
    [[nodiscard]] std::uint8_t MarkOf(int id) const {
        const auto slot = static_cast<std::size_t>(id);
        return slot < marks_.size() ? marks_[slot] : 0;
    }
    // Whether the mark is of the (even) round: the round itself or the one above it.
    [[nodiscard]] static bool IsOfRound(unsigned mark, unsigned round) { return (mark | 1U) == (round | 1U); }
    [[nodiscard]] bool IsMark(int id, std::uint8_t round) const { return IsOfRound(MarkOf(id), round); }
    // Forgets every collected mark at once (the taken ones stay), or, when
    // taking, makes the collected marks the taken ones.
    void NextRound(bool take);

    std::vector<Trigger> triggers_;
    ContextBase& context_;
    bool active_ = false;
    std::vector<int> collected_;
    // Sized by Reserve and traded for a smaller list a taker brings, so that the two
    // lists that change places on each take both have the room.
    std::vector<int> spare_;
    mutable std::vector<Entity*> collectedView_;
    // By entity id, one byte each: a pass that collects many entities streams
    // through them. Rounds are even: an entity is collected when its mark is
    // round_ or round_ + 1 (collected while also taken), and taken, while a take
    // lasts, when its mark is takenRound_ or takenRound_ + 1 or round_ + 1.
    std::vector<std::uint8_t> marks_;
    static constexpr std::uint8_t kFirstRound = 2;
    static constexpr std::uint8_t kLastRound = 254;
    std::uint8_t round_ = kFirstRound;
    std::uint8_t takenRound_ = 0;
    bool taking_ = false;
};

}  // namespace ecs
