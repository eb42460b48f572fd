/*
 * Keeps track of each entity object by its id while it goes from live to destroyed to reusable.
 * entityPosition_ holds the state: 0 or more is a place in liveIds_, and a negative value marks an
 * entity that is not live. CreateEntityBase takes an object from reusable_ or builds one,
 * OnEntityDestroyed takes it off the live list, and OnOwnersGone puts it in reusable_ once neither
 * owners nor collectors hold it. Groups are made once per matcher and filed under each component
 * index that the matcher names.
 */
#include "ecs/framework/ContextBase.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "ecs/framework/Collector.h"
#include "ecs/framework/EcsException.h"
#include "ecs/framework/EntityInline.h"

namespace ecs {
namespace {

// Serials start at 1, and the atomic step gives contexts made on different threads different
// numbers. GetGroupBase relies on this to tell whether a matcher's cached group belongs to this
// context.
std::uint64_t NextContextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

ContextBase::ContextBase(const ContextInfo& info, int totalComponents, int startCreationIndex)
    : info_(info),
      totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      serial_(NextContextSerial()),
      slots_(totalComponents),
      groupsForIndex_(static_cast<std::size_t>(totalComponents)),
      componentObservers_(static_cast<std::size_t>(totalComponents), 0),
      inPlaceWatchers_(static_cast<std::size_t>(totalComponents)),
      arenas_(static_cast<std::size_t>(totalComponents)),
      componentPools_(static_cast<std::size_t>(totalComponents)) {}

// ~Context has already cleared the entity indexes and destroyed the entity objects, so the blocks
// freed here are raw bytes.
ContextBase::~ContextBase() = default;

bool ContextBase::HasEntity(const Entity& entity) const {
    const auto id = static_cast<std::size_t>(entity.id());
    return &entity.context() == this && id < entityPosition_.size() && entityPosition_[id] >= 0;
}

// The classes are learnt before Reserve, which then asks each arena for room. Without classes in
// the catalogue the loop does nothing.
void ContextBase::ReserveEveryComponent(int entities) {
    for (std::size_t index = 0; index < info_.componentClasses.size() && index < arenas_.size(); ++index) {
        arenas_[index].Learn(info_.componentClasses[index]);
    }
    slots_.MakePages(entities);
    Reserve(entities);
}

void ContextBase::Reserve(int entities) {
    const auto count = static_cast<std::size_t>(entities);
    // Rounds up: 4096 entities need one block, 4097 need two.
    const std::size_t blocks = (count + kEntitiesPerBlock - 1) / kEntitiesPerBlock;
    while (entityBlocks_.size() < blocks) {
        entityBlocks_.push_back(std::make_unique<std::byte[]>(kEntitiesPerBlock * entityBytes()));
    }
    slots_.Reserve(entities);
    for (std::vector<int>* by_id : {&entityPosition_, &liveIds_}) {
        by_id->reserve(count);
    }
    reusable_.reserve(count);
    for (std::vector<IComponent*>& pool : componentPools_) {
        pool.reserve(count);
    }
    for (ComponentArena& arena : arenas_) {
        arena.Reserve(count);
    }
    owners_.Reserve(count);
    // This makes owner lists even for ids that have no entity yet; an empty list still counts as
    // no owners.
    for (int id = 0; id < entities; ++id) {
        ownersOf(id).reserve(kOwnersPerEntity);
    }
    reserved_ = std::max(reserved_, entities);
    for (const std::unique_ptr<GroupBase>& group : groups_) {
        group->Reserve(reserved_);
    }
}

Entity& ContextBase::NewEntityObject() {
    const int id = entityObjects_;
    if (id == Entity::kMostIds) [[unlikely]] {
        throw EcsException("Cannot create another entity in context '" + ToString() + "'!",
                           "A context holds at most " + std::to_string(Entity::kMostIds) + " entity objects.");
    }
    // Id 4096 with one block present gives 1 == 1 and adds the second block; after a Reserve the
    // block is already there.
    if (static_cast<std::size_t>(id / kEntitiesPerBlock) == entityBlocks_.size()) {
        entityBlocks_.push_back(std::make_unique<std::byte[]>(kEntitiesPerBlock * entityBytes()));
    }
    // The id counts as used only after the object is built, because ~Context destroys every id
    // below entityObjects_.
    Entity* entity = MakeEntity(entityMemory(id, entityBytes()), id);
    ++entityObjects_;
    slots_.AddId(id);
    entityPosition_.push_back(-1);
    return *entity;
}

Entity& ContextBase::CreateEntityBase() {
    FilterPending();  // it may reuse an entity that the pass would have let go
    Entity* entity = nullptr;
    if (reusable_.empty()) {
        entity = &NewEntityObject();
    } else {
        entity = reusable_.back();
        reusable_.pop_back();
    }
    // A reused object keeps its id but gets a fresh creation index.
    entity->creationIndex_ = creationIndex_++;
    entity->Reactivate();
    entityPosition_[static_cast<std::size_t>(entity->id())] = static_cast<int>(liveIds_.size());
    liveIds_.push_back(entity->id());
    return *entity;
}

void ContextBase::DestroyAllEntities() {
    // Reads the list anew on each turn, because Destroy shortens it and observers may create or
    // destroy entities meanwhile.
    while (!liveIds_.empty()) {
        entityBaseWithId(liveIds_.back()).Destroy();
    }
}

void ContextBase::Reset() {
    DestroyAllEntities();
    // Set back last, so that entities created by observers during the destruction do not use up
    // the first indexes.
    creationIndex_ = startCreationIndex_;
}

GroupBase& ContextBase::GetGroupBase(const Matcher& matcher) {
    auto& cache = matcher.groupCache();
    // The matcher remembers one group, for the context that last looked it up. With another
    // context's serial there, the search below finds the group and the cache is overwritten.
    if (cache.contextSerial == serial_) {
        return *cache.group;
    }
    auto found = std::find_if(groups_.begin(), groups_.end(),
                              [&matcher](const auto& group) { return group->matcher() == matcher; });
    GroupBase* group = nullptr;
    if (found != groups_.end()) {
        group = found->get();
    } else {
        groups_.push_back(MakeGroup(matcher));
        group = groups_.back().get();
        // The new group takes in the entities that are already live; later ones reach it through
        // component changes.
        for (int id : liveIds_) {
            group->HandleEntitySilently(entityBaseWithId(id));
        }
        for (int index : matcher.indices()) {
            groupsForIndex_[static_cast<std::size_t>(index)].push_back(group);
        }
        // Must follow the loop above, since the watcher lists are rebuilt from groupsForIndex_.
        OnCollectorsChanged(matcher);
        group->Reserve(reserved_);
    }
    cache = {serial_, group};
    return *group;
}

// Each +change needs a matching -change later, as replacesInPlace holds only at exactly 0.
void ContextBase::CountComponentObservers(const Matcher& matcher, int change) {
    for (int index : matcher.indices()) {
        componentObservers_[static_cast<std::size_t>(index)] += change;
    }
}

void ContextBase::OnCollectorsChanged(const Matcher& matcher) {
    for (int index : matcher.indices()) {
        auto& watchers = inPlaceWatchers_[static_cast<std::size_t>(index)];
        watchers.clear();
        for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)]) {
            const Matcher& of = group->matcher();
            // Under index 5, all-of {5} alone is true; all-of {5, 7} is false, because an owner of
            // 5 without 7 is outside the group.
            const bool holdsEveryOwner = of.allOfIndices().size() == 1 &&
                                         of.allOfIndices().front() == index && of.anyOfIndices().empty() &&
                                         of.noneOfIndices().empty();
            group->ForEachCollector([&watchers, group, holdsEveryOwner](Collector& collector) {
                watchers.push_back({group, &collector, holdsEveryOwner});
            });
        }
    }
}

void ContextBase::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    if (std::any_of(entityIndices_.begin(), entityIndices_.end(),
                    [&index](const auto& existing) { return existing->name() == index->name(); })) {
        throw EcsException("Cannot add EntityIndex '" + index->name() + "' to context '" + ToString() + "'!",
                           "An EntityIndex with this name has already been added.");
    }
    entityIndices_.push_back(std::move(index));
}

IEntityIndex& ContextBase::GetEntityIndex(std::string_view name) const {
    for (const auto& index : entityIndices_) {
        if (index->name() == name) {
            return *index;
        }
    }
    throw EcsException(
        "Cannot get EntityIndex '" + std::string(name) + "' from context '" + ToString() + "'!",
        "No EntityIndex with this name has been added.");
}

void ContextBase::AddHolder(const void* owner, const IEntityHolder& holder) {
    holders_.emplace_back(owner, &holder);
}

void ContextBase::RemoveHolder(const void* owner) {
    // Drops every entry of the owner, which may have registered several holders.
    std::erase_if(holders_, [owner](const auto& entry) { return entry.first == owner; });
}

bool ContextBase::IsHolder(const void* owner, const Entity& entity) const {
    FilterPending();
    if (owner == this) {
        return HasEntity(entity);
    }
    return std::any_of(holders_.begin(), holders_.end(), [&](const auto& entry) {
        return entry.first == owner && entry.second->Holds(entity);
    });
}

void ContextBase::OnEntityDestroyed(Entity& entity) {
    // The last live id takes the place of the one that leaves.
    int& position = entityPosition_[static_cast<std::size_t>(entity.id())];
    const int last = liveIds_.back();
    // With liveIds_ {4, 7, 9}, destroying 4 gives {9, 7} and 9 gets position 0. If the entity is
    // itself the last, these lines write its own values back, so -1 has to be stored after them.
    liveIds_[static_cast<std::size_t>(position)] = last;
    entityPosition_[static_cast<std::size_t>(last)] = position;
    liveIds_.pop_back();
    position = -1;
    // Counted before the owner check, because OnEntityReleased takes the count down again.
    ++retainedCount_;
    // The context's own retain goes; often the last one.
    if (!entity.isOwned()) {
        OnOwnersGone(entity);
    }
}

int ContextBase::RetainsOf(int id) const {
    FilterPending();
    // A live entity with two owners and one collector hold has 2 + 1 + 1 = 4 retains.
    int retains = ownerCount(id) + (entityPosition_[static_cast<std::size_t>(id)] >= 0 ? 1 : 0);
    for (const Collector* collector : collectors_) {
        retains += collector->HoldsOn(id);
    }
    return retains;
}

bool ContextBase::IsHeldByCollectors(int id) const {
    return std::any_of(collectors_.begin(), collectors_.end(),
                       [id](const Collector* collector) { return collector->HoldsOn(id) > 0; });
}

// Reached on destruction, on the last Release and when collectors let go. The mark is set only
// once per wait, so awaitingCollectors_ counts each entity once, and OnLetGo can skip its work
// while it is 0.
void ContextBase::OnOwnersGone(Entity& entity) {
    int& position = entityPosition_[static_cast<std::size_t>(entity.id())];
    if (IsHeldByCollectors(entity.id())) {
        if (position != kAwaitingCollectors) {
            position = kAwaitingCollectors;
            ++awaitingCollectors_;
        }
        return;
    }
    if (position == kAwaitingCollectors) {
        position = -1;
        --awaitingCollectors_;
    }
    OnEntityReleased(entity);
}

void ContextBase::ReuseWhereLetGo(std::span<const int> ids) {
    for (const int id : ids) {
        // An id listed twice is skipped the second time if the first released it. An entity that
        // has gained an owner is left for that owner's Release.
        if (entityPosition_[static_cast<std::size_t>(id)] == kAwaitingCollectors && ownerCount(id) == 0) {
            OnOwnersGone(entityBaseWithId(id));
        }
    }
}

void ContextBase::OnEntityReleased(Entity& entity) {
    // A live entity must not enter reusable_, or CreateEntityBase would hand it out a second time.
    if (entity.isEnabled()) {
        return;
    }
    --retainedCount_;
    reusable_.push_back(&entity);
}

}  // namespace ecs
