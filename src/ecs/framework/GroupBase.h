#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ecs/framework/GroupEvent.h"
#include "ecs/framework/IGroupObserver.h"
#include "ecs/framework/Matcher.h"

namespace ecs {

class Collector;
class ContextBase;
class Entity;
class IComponent;

// The entities of a context that match one matcher, kept up to date by the
// context. Entities stay in the order in which they joined. The members on
// the replace path are defined in GroupBaseInline.h.
class GroupBase {
  public:
    GroupBase(const Matcher& matcher, ContextBase& context) : matcher_(matcher), context_(context) {}
    virtual ~GroupBase() = default;
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;

    // The matcher the group was made for, and the context that keeps it.
    [[nodiscard]] const Matcher& matcher() const { return matcher_; }
    [[nodiscard]] ContextBase& context() const { return context_; }
    // Members now.
    [[nodiscard]] int count() const { return count_; }
    // Whether the entity is a member, from one bit.
    [[nodiscard]] inline bool ContainsEntity(const Entity& entity) const;
    // The one member, or none when empty; more than one member is an error.
    [[nodiscard]] Entity* GetSingleEntityBase() const;
    // Members in joining order. Changing the group while walking it invalidates
    // the view: copy into a list first when the walk may change membership.
    [[nodiscard]] const std::vector<Entity*>& members() const;

    // Tells `observer` of every entity that joins (Added), leaves (Removed) or both; RemoveObserver stops it.
    void AddObserver(IGroupObserver& observer, GroupEvent event);
    void RemoveObserver(IGroupObserver& observer);
    // Collectors are told without a virtual call; all observers are told in the order they came.
    void AddObserver(Collector& collector, GroupEvent event);
    void RemoveObserver(Collector& collector);

    // Calls `visit` once for each collector that watches this group.
    template <class TVisit>
    void ForEachCollector(const TVisit& visit) const {
        for (const Observer& observer : removedObservers_) {
            if (observer.collector != nullptr) {
                visit(*observer.collector);
            }
        }
        for (const Observer& observer : addedObservers_) {
            if (observer.collector != nullptr && std::find(removedObservers_.begin(), removedObservers_.end(),
                                                           observer) == removedObservers_.end()) {
                visit(*observer.collector);
            }
        }
    }

    // Room for this many entities in the group and in the tables of its observers.
    void Reserve(int entities);
    // The most entities Reserve made room for.
    [[nodiscard]] int reserved() const { return reserved_; }

    // Driven by the context.
    void HandleEntitySilently(Entity& entity);
    void HandleEntity(Entity& entity, int index, IComponent* component);
    inline void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current);

  private:
    // Exactly one of the two is set.
    struct Observer {
        IGroupObserver* observer;
        Collector* collector;
        bool operator==(const Observer&) const = default;
    };
    void AddObserver(Observer observer, GroupEvent event);
    void ReserveFor(const Observer& observer) const;
    using ObserverEvent = void (IGroupObserver::*)(GroupBase&, Entity&, int, IComponent*);
    inline void Notify(const std::vector<Observer>& observers, ObserverEvent event, Entity& entity, int index,
                       IComponent* component);

    // Tells the context whether this group shows component objects to an observer.
    void RecountComponentObservers();
    bool AddSilently(Entity& entity);
    bool RemoveSilently(Entity& entity);
    void Compact() const;

    Matcher matcher_;
    ContextBase& context_;
    // Members with holes left by removals; compacted lazily on read.
    mutable std::vector<Entity*> members_;
    // Position in members_ by entity id, or -1.
    mutable std::vector<int> positionOf_;
    // Membership by entity id, one bit each, for the test on every replace.
    std::vector<std::uint64_t> isMember_;
    mutable int holes_ = 0;
    int reserved_ = 0;
    int count_ = 0;
    std::vector<Observer> addedObservers_;
    std::vector<Observer> removedObservers_;
    bool showsComponents_ = false;
};

}  // namespace ecs
