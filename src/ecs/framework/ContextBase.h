#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/framework/ComponentArena.h"
#include "ecs/framework/ComponentSlots.h"
#include "ecs/framework/ContextInfo.h"
#include "ecs/framework/FlatMap.h"
#include "ecs/framework/GroupBase.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/IEntityIndex.h"
#include "ecs/framework/IPendingFilter.h"
#include "ecs/framework/Matcher.h"

namespace ecs {

class Collector;
class Entity;
class IComponent;

// The untyped core of a context: it creates and recycles entities, owns every
// component object and its per-index pools, keeps one group per distinct
// matcher up to date, and holds the entity indexes by name. The members on
// the replace path are defined in ContextBaseInline.h.
class ContextBase {
  public:
    // Names and component lists come from `info`; the first entity gets `startCreationIndex`.
    ContextBase(const ContextInfo& info, int totalComponents, int startCreationIndex);
    virtual ~ContextBase();
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;

    // The context's name and its component names and types.
    [[nodiscard]] const ContextInfo& contextInfo() const { return info_; }
    // Component indexes run from 0 to below this.
    [[nodiscard]] int totalComponents() const { return totalComponents_; }
    // Unique for the life of the process, never reused.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    // Entities created and not yet destroyed.
    [[nodiscard]] int count() const { return static_cast<int>(liveIds_.size()); }
    // Whether the entity is a live one of this context.
    [[nodiscard]] bool HasEntity(const Entity& entity) const;
    // Live entities, in no particular order.
    [[nodiscard]] const std::vector<int>& liveIds() const { return liveIds_; }
    // Destroyed entities released by every owner, waiting to be reused.
    [[nodiscard]] int reusableEntitiesCount() const {
        FilterPending();
        return static_cast<int>(reusable_.size());
    }
    // Destroyed entities that an owner still retains.
    [[nodiscard]] int retainedEntitiesCount() const {
        FilterPending();
        return retainedCount_;
    }
    // Entity objects made so far: live, retained and reusable ones. Ids run below it.
    [[nodiscard]] int entityObjectCount() const { return entityObjects_; }
    // The entity object with the id; the id must be below entityObjectCount().
    [[nodiscard]] virtual Entity& entityBaseWithId(int id) const = 0;

    // The component of the entity with the id at the index, or null: read from
    // the per-index columns, without touching the entity object.
    [[nodiscard]] IComponent* componentOf(int index, int id) const { return slots_.Get(index, id); }
    // componentOf(index, id) != nullptr, from one bit.
    [[nodiscard]] bool hasComponentOf(int index, int id) const { return slots_.Has(index, id); }

    // Room, made now, for this many entities and everything that follows them: the
    // entity objects' memory, the tables by id, the component pools, the owners,
    // every group and what observes it. A context that never holds more entities
    // then stops allocating for them, but for component objects and column pages
    // made on their first use.
    void Reserve(int entities);
    // Reserve, and room for the component objects and column pages of every index
    // whose class the catalogue gives, whether an entity has had it yet or not: a
    // context that never holds more entities then allocates nothing at all.
    void ReserveEveryComponent(int entities);

    // Destroys every live entity; one still retained waits for its owners before it is reused.
    void DestroyAllEntities();
    // Destroys every entity and starts the creation index again.
    void Reset();

    // One group per distinct matcher, created on first request and kept.
    [[nodiscard]] GroupBase& GetGroupBase(const Matcher& matcher);

    // Registers the index under its name; a name given twice is an error.
    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    // The index registered under the name; asking for an unknown name is an error.
    [[nodiscard]] IEntityIndex& GetEntityIndex(std::string_view name) const;

    // The spare component objects of one index, shared by every entity of the context.
    [[nodiscard]] std::vector<IComponent*>& componentPool(int index) {
        return componentPools_[static_cast<std::size_t>(index)];
    }
    // A new component object of the index's class, owned by this context.
    template <class TComponent>
    TComponent* MakeComponent(int index) {
        return arenas_[static_cast<std::size_t>(index)].Make<TComponent>();
    }

    // The context's name.
    [[nodiscard]] std::string ToString() const { return std::string(info_.name); }

    // Framework objects that retain this context's entities by count register
    // here under the address they are known by, for as long as they live.
    void AddHolder(const void* owner, const IEntityHolder& holder);
    void RemoveHolder(const void* owner);
    // Whether `owner` is this context (while the entity lives) or a registered holder that holds it.
    [[nodiscard]] bool IsHolder(const void* owner, const Entity& entity) const;

    // Collectors hold entities by their marks, not by counts; they register here so
    // that the retain count can add the marks up and a destroyed entity waits for them.
    void AddCollector(Collector& collector) { collectors_.push_back(&collector); }
    void RemoveCollector(Collector& collector) { std::erase(collectors_, &collector); }
    // Every retain of the entity with the id: its owners', the context's while it
    // lives, and those that collectors and their takers hold.
    [[nodiscard]] int RetainsOf(int id) const;
    // A collector let go of these ids (in this order): destroyed entities that
    // waited only for collectors become reusable in that order.
    void OnLetGo(std::span<const int> ids) {
        if (awaitingCollectors_ > 0) [[unlikely]] {
            ReuseWhereLetGo(ids);
        }
    }

    // An event pass that filters as it goes is registered while it runs (an inner
    // one, run by a listener, takes from its collector, which has the outer one
    // filter the rest first, so only the innermost is pending). Everything that could
    // change what such a pass filters on (adding or removing components,
    // destroying), or could see what it retains (creating, owner operations,
    // the counts), first has the pass filter the rest.
    [[nodiscard]] IPendingFilter* BeginPendingFilter(IPendingFilter& filter) {
        IPendingFilter* previous = pendingFilter_;
        pendingFilter_ = &filter;
        return previous;
    }
    void EndPendingFilter(IPendingFilter* previous) { pendingFilter_ = previous; }
    void FilterPending() const {
        if (pendingFilter_ != nullptr) [[unlikely]] {
            pendingFilter_->FilterRest();
        }
    }

    // Groups count the observers that are shown component objects (not
    // collectors), per component index: while an index has none, a replace
    // may write the present component in place.
    void CountComponentObservers(const Matcher& matcher, int change);
    [[nodiscard]] bool replacesInPlace(int index) const {
        return componentObservers_[static_cast<std::size_t>(index)] == 0;
    }
    // Groups tell the context when a collector starts or stops watching them,
    // so that a write in place reaches the collectors through one flat list.
    void OnCollectorsChanged(const Matcher& matcher);

  protected:
    // Entity objects live in blocks of this many, in id order. A pass over many
    // entities reads their objects one after another, and long blocks keep that
    // read one stream; the memory of a block is only touched as ids fill it.
    static constexpr int kEntitiesPerBlock = 4096;
    // Owners an entity has at most, as a rule (its view, an index or two): the room
    // Reserve makes for each id.
    static constexpr std::size_t kOwnersPerEntity = 4;

    Entity& CreateEntityBase();
    // Builds an entity of the context's class in `memory` (entityBytes() long).
    virtual Entity* MakeEntity(void* memory, int id) = 0;
    [[nodiscard]] virtual std::size_t entityBytes() const = 0;
    virtual std::unique_ptr<GroupBase> MakeGroup(const Matcher& matcher) = 0;
    // Where the entity object with the id lives.
    [[nodiscard]] std::byte* entityMemory(int id, std::size_t bytes) const {
        // Unsigned: ids are never negative, and the block and place are then a shift and a mask.
        const auto slot = static_cast<std::size_t>(id);
        constexpr auto kBlock = static_cast<std::size_t>(kEntitiesPerBlock);
        return entityBlocks_[slot / kBlock].get() + slot % kBlock * bytes;
    }
    // Drops the entity indexes, which release what they hold; the derived
    // context calls it before it destroys the entity objects.
    void ClearEntityIndexes() { entityIndices_.clear(); }

  private:
    friend class Entity;

    void SetComponentSlot(int index, int id, IComponent* component) { slots_.Set(index, id, component); }
    [[nodiscard]] bool hasComponentInRow(int index, int id) const { return slots_.HasInRow(index, id); }
    [[nodiscard]] int nextComponentOf(int id, int from) const { return slots_.NextPresent(id, from); }
    // How many owners retained the entity with the id through Entity::Retain.
    [[nodiscard]] int ownerCount(int id) const {
        const std::vector<const void*>* owners = owners_.Find(id);
        return owners != nullptr ? static_cast<int>(owners->size()) : 0;
    }
    // The owners of the entity with the id that retained it through Entity::Retain.
    [[nodiscard]] std::vector<const void*>& ownersOf(int id) { return owners_.FindOrInsert(id); }
    [[nodiscard]] const std::vector<const void*>& ownersOf(int id) const { return *owners_.Find(id); }
    inline void OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component);
    inline void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* replacement);
    // A replace written in place, where only collectors follow the index: each
    // collector of a group that holds the entity collects it.
    inline void OnComponentWrittenInPlace(Entity& entity, int index);
    void OnEntityDestroyed(Entity& entity);
    // The destroyed entity has no owner left: reusable, unless a collector still holds it.
    void OnOwnersGone(Entity& entity);
    [[nodiscard]] bool IsHeldByCollectors(int id) const;
    void ReuseWhereLetGo(std::span<const int> ids);
    void OnEntityReleased(Entity& entity);
    Entity& NewEntityObject();

    ContextInfo info_;
    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    std::uint64_t serial_;

    std::vector<std::unique_ptr<std::byte[]>> entityBlocks_;
    int entityObjects_ = 0;
    // Kept for ids that ever had an owner, so that a reused id reuses its list;
    // the lists' lengths are the owner counts.
    FlatMap<int, std::vector<const void*>> owners_;
    ComponentSlots slots_;
    std::vector<int> liveIds_;
    // Position in liveIds_ by entity id; for destroyed ones, kAwaitingCollectors or -1.
    std::vector<int> entityPosition_;
    static constexpr int kAwaitingCollectors = -2;
    int awaitingCollectors_ = 0;
    std::vector<Entity*> reusable_;
    int retainedCount_ = 0;

    // The most entities Reserve made room for; groups made later get as much.
    int reserved_ = 0;
    std::vector<std::unique_ptr<GroupBase>> groups_;
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    std::vector<int> componentObservers_;  // by component index
    struct InPlaceWatcher {
        GroupBase* group;
        Collector* collector;
        // The group is all-of this one index: every live owner of the component is in it.
        bool holdsEveryOwner;
    };
    // By component index: every collector of every group over the index, once per group.
    std::vector<std::vector<InPlaceWatcher>> inPlaceWatchers_;
    std::vector<std::unique_ptr<IEntityIndex>> entityIndices_;
    std::vector<std::pair<const void*, const IEntityHolder*>> holders_;
    std::vector<Collector*> collectors_;
    IPendingFilter* pendingFilter_ = nullptr;

    std::vector<ComponentArena> arenas_;  // by component index
    std::vector<std::vector<IComponent*>> componentPools_;
};

}  // namespace ecs
