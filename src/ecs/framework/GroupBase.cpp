/*
 * Keeps a group's membership in step with its matcher and tells observers of changes. HandleEntity
 * matches the entity, lets AddSilently or RemoveSilently update the tables, and notifies only if
 * one of them reports a real change. A removal leaves a null hole in members_, which Compact
 * closes on the next read or once holes outnumber members. The list, the positions and the
 * membership bits must change together.
 */
#include "ecs/framework/GroupBase.h"

#include <algorithm>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/ContextBase.h"
#include "ecs/framework/EcsException.h"
#include "ecs/framework/GroupBaseInline.h"

namespace ecs {

Entity* GroupBase::GetSingleEntityBase() const {
    if (count_ == 0) {
        return nullptr;
    }
    if (count_ > 1) {
        throw EcsException("Cannot get the single entity from " + matcher_.ToString() + "!\nGroup contains " +
                               std::to_string(count_) + " entities:",
                           "Make sure a group has at most one entity before asking for the single one.");
    }
    // members() compacts first, so the front cannot be a hole.
    return members().front();
}

const std::vector<Entity*>& GroupBase::members() const {
    Compact();
    return members_;
}

void GroupBase::Reserve(int entities) {
    if (entities <= 0) {
        return;
    }
    reserved_ = std::max(reserved_, entities);
    const auto count = static_cast<std::size_t>(reserved_);
    // Removals leave holes until more joins than the live count: twice the room.
    members_.reserve(2 * count + 1);
    // Both tables are indexed by entity id, so this covers ids below count; AddSilently grows them
    // for higher ones. 100 entities take (100 + 63) / 64 = 2 words of bits.
    if (positionOf_.size() < count) {
        positionOf_.resize(count, -1);
        isMember_.resize((count + 63) / 64, 0);
    }
    for (const std::vector<Observer>* observers : {&addedObservers_, &removedObservers_}) {
        for (const Observer& observer : *observers) {
            ReserveFor(observer);
        }
    }
}

void GroupBase::AddObserver(IGroupObserver& observer, GroupEvent event) {
    AddObserver({&observer, nullptr}, event);
    RecountComponentObservers();
}

void GroupBase::AddObserver(Collector& collector, GroupEvent event) {
    AddObserver({nullptr, &collector}, event);
    context_.OnCollectorsChanged(matcher_);
}

void GroupBase::AddObserver(Observer observer, GroupEvent event) {
    // AddedOrRemoved passes both tests, so such an observer lands in both lists.
    if (event != GroupEvent::Removed) {
        addedObservers_.push_back(observer);
    }
    if (event != GroupEvent::Added) {
        removedObservers_.push_back(observer);
    }
    // An observer that comes after the group was sized is sized too.
    if (reserved_ > 0) {
        ReserveFor(observer);
    }
}

void GroupBase::ReserveFor(const Observer& observer) const {
    if (observer.collector != nullptr) {
        observer.collector->Reserve(reserved_);
    } else {
        observer.observer->Reserve(reserved_);
    }
}

void GroupBase::RemoveObserver(IGroupObserver& observer) {
    std::erase(addedObservers_, Observer{&observer, nullptr});
    std::erase(removedObservers_, Observer{&observer, nullptr});
    RecountComponentObservers();
}

// Collectors do not count here, as Notify gives them the entity without its component. The context
// hears only when the answer flips: a second observer reports nothing, and -1 follows once the
// last one is gone.
void GroupBase::RecountComponentObservers() {
    const auto seesComponents = [](const Observer& observer) { return observer.observer != nullptr; };
    const bool shows = std::any_of(addedObservers_.begin(), addedObservers_.end(), seesComponents) ||
                       std::any_of(removedObservers_.begin(), removedObservers_.end(), seesComponents);
    if (shows != showsComponents_) {
        showsComponents_ = shows;
        context_.CountComponentObservers(matcher_, shows ? 1 : -1);
    }
}

void GroupBase::RemoveObserver(Collector& collector) {
    std::erase(addedObservers_, Observer{nullptr, &collector});
    std::erase(removedObservers_, Observer{nullptr, &collector});
    context_.OnCollectorsChanged(matcher_);
}

void GroupBase::HandleEntitySilently(Entity& entity) {
    if (matcher_.Matches(entity)) {
        AddSilently(entity);
    } else {
        RemoveSilently(entity);
    }
}

void GroupBase::HandleEntity(Entity& entity, int index, IComponent* component) {
    if (matcher_.Matches(entity)) {
        // False for a disabled entity or one already in the group, so neither is announced.
        if (AddSilently(entity)) {
            Notify(addedObservers_, &IGroupObserver::OnEntityAdded, entity, index, component);
        }
    } else if (RemoveSilently(entity)) {
        Notify(removedObservers_, &IGroupObserver::OnEntityRemoved, entity, index, component);
    }
}

bool GroupBase::AddSilently(Entity& entity) {
    if (!entity.isEnabled() || ContainsEntity(entity)) {
        return false;
    }
    // A group nobody reads would otherwise keep every hole its removals left.
    if (holes_ > count_) {
        // Must run before the new position is read from members_.size(): with 3 members and 4
        // holes the list shrinks from 7 slots to 3, and the newcomer gets position 3.
        Compact();
    }
    const auto id = static_cast<std::size_t>(entity.id());
    if (id >= positionOf_.size()) {
        // At least doubles, so rising ids do not resize on every join: id 100 in a table of 64
        // gives max(101, 128) = 128.
        positionOf_.resize(std::max(id + 1, positionOf_.size() * 2), -1);
        isMember_.resize((positionOf_.size() + 63) / 64, 0);
    }
    positionOf_[id] = static_cast<int>(members_.size());
    isMember_[id / 64] |= std::uint64_t{1} << (id % 64);
    members_.push_back(&entity);
    ++count_;
    return true;
}

bool GroupBase::RemoveSilently(Entity& entity) {
    if (!ContainsEntity(entity)) {
        return false;
    }
    const auto id = static_cast<std::size_t>(entity.id());
    isMember_[id / 64] &= ~(std::uint64_t{1} << (id % 64));
    auto& position = positionOf_[id];
    // Nulling the slot instead of erasing it keeps the positions of later members valid.
    members_[static_cast<std::size_t>(position)] = nullptr;
    position = -1;
    ++holes_;
    --count_;
    return true;
}

void GroupBase::Compact() const {
    if (holes_ == 0) {
        return;
    }
    // Slides members forward in place, keeping their order; kept never passes the slot being read,
    // so no unread member is overwritten.
    std::size_t kept = 0;
    for (Entity* member : members_) {
        if (member != nullptr) {
            positionOf_[static_cast<std::size_t>(member->id())] = static_cast<int>(kept);
            members_[kept++] = member;
        }
    }
    members_.resize(kept);
    holes_ = 0;
}

}  // namespace ecs
