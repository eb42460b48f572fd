#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ecs/framework/IComponent.h"

namespace ecs {

class ContextBase;

// An entity: at most one component per component index of its context (the
// context stores the slots). Every add, replace and remove is reported to the
// context, which keeps groups up to date. Entities are owned by their context
// and reused once destroyed and released by every owner that retained them.
// Aligned so that the fields a replace, a collection, a filter and a release
// touch share one cache line.
class alignas(64) Entity {
  public:
    // Presence is a bit set among the hot fields, so a context has at most this many components.
    static constexpr int kMaxComponents = 128;

    Entity(ContextBase& context, int id);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Stable slot of this entity object in its context (for side tables); kept on reuse.
    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] int creationIndex() const { return creationIndex_; }
    [[nodiscard]] bool isEnabled() const { return isEnabled_; }
    [[nodiscard]] inline int totalComponents() const;
    [[nodiscard]] ContextBase& context() const { return *context_; }

    [[nodiscard]] bool HasComponent(int index) const {
        const std::size_t slot = Slot(index);
        return ((present_[slot / 64] >> (slot % 64)) & 1U) != 0;
    }
    // The component at the index; the entity must have it.
    [[nodiscard]] inline IComponent* GetComponent(int index) const;

    // Errors: adding a present component, removing an absent one, changing a destroyed entity.
    void AddComponent(int index, IComponent* component);
    void RemoveComponent(int index);
    // Adds when absent. The replaced object goes back to its pool.
    inline void ReplaceComponent(int index, IComponent* component);
    // Removes every component in ascending index order, each with its events.
    void RemoveAllComponents();

    // The spare objects of one component index, shared by the context's entities.
    [[nodiscard]] std::vector<IComponent*>& GetComponentPool(int index) const;
    // The top of the pool, or a new object owned by the context when the pool is empty.
    template <class TComponent>
    TComponent* CreateComponent(int index);

    // Removes all components and hands the entity back to its context.
    void Destroy();

    // Owner-based reference counting: retaining twice by one owner, or releasing
    // by an object that is not an owner, is an error.
    void Retain(const void* owner);
    inline void Release(const void* owner);
    [[nodiscard]] inline int retainCount() const;
    // True for owners that retained through Retain, and for the context, collectors
    // and reactive systems that hold the entity.
    [[nodiscard]] bool IsOwner(const void* owner) const;

    // "Entity_<creationIndex>(Name, Name)" with the context's component names.
    [[nodiscard]] std::string ToString() const;

  private:
    friend class ContextBase;
    // The context, collectors and reactive systems keep their own record of what
    // they hold (see IEntityHolder), so they retain by count and skip the owner set.
    friend class Collector;
    template <class>
    friend class ReactiveSystem;

    [[nodiscard]] std::size_t Slot(int index) const {
        assert(index >= 0 && index < totalComponents());
        return static_cast<std::size_t>(index);
    }
    void Reactivate(int creationIndex);
    // Every replace that is not a plain swap of one object for another.
    void ReplaceComponentSlow(int index, IComponent* component);
    void SetComponent(int index, IComponent* component);
    // The context keeps the slots by component index, so that a pass over many
    // entities that touches one component reads one list in order.
    [[nodiscard]] inline IComponent*& SlotOf(int index) const;
    void SetPresent(std::size_t slot, bool present) {
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        present_[slot / 64] = present ? (present_[slot / 64] | bit) : (present_[slot / 64] & ~bit);
    }
    void RequireEnabled(const char* action, int index) const;
    inline void RetainByFramework();
    inline void ReleaseByFramework();
    // Position of the owner among the owners, or -1.
    [[nodiscard]] int FindOwner(const void* owner) const {
        const int inline_count = ownerCount_ < kInlineOwners ? ownerCount_ : kInlineOwners;
        for (int position = 0; position < inline_count; ++position) {
            if (inlineOwners_[static_cast<std::size_t>(position)] == owner) {
                return position;
            }
        }
        return ownerCount_ > kInlineOwners ? FindMoreOwner(owner) : -1;
    }
    [[nodiscard]] int FindMoreOwner(const void* owner) const;
    [[nodiscard]] const void*& OwnerAt(int position) {
        return position < kInlineOwners ? inlineOwners_[static_cast<std::size_t>(position)]
                                        : moreOwners_[static_cast<std::size_t>(position - kInlineOwners)];
    }
    [[noreturn]] static void ThrowNotOwner();

    // The first cache line: what every replace, collection, filter and release reads.
    ContextBase* context_;
    std::array<std::uint64_t, kMaxComponents / 64> present_{};
    int id_;
    int ownerCount_ = 0;
    bool isEnabled_ = false;
    // Other owners (views, entity indexes, callers) are few and change rarely.
    static constexpr int kInlineOwners = 4;
    std::array<const void*, kInlineOwners> inlineOwners_{};
    std::vector<const void*> moreOwners_;
    int creationIndex_ = 0;
};

}  // namespace ecs

#include "ecs/framework/Collector.h"
#include "ecs/framework/ContextBase.h"

namespace ecs {

inline int Entity::totalComponents() const {
    return context_->totalComponents();
}

inline IComponent*& Entity::SlotOf(int index) const {
    return context_->componentSlot(index, id_);
}

inline IComponent* Entity::GetComponent(int index) const {
    assert(HasComponent(index));
    return SlotOf(index);
}

inline std::vector<IComponent*>& Entity::GetComponentPool(int index) const {
    return context_->componentPool(index);
}

inline void Entity::ReplaceComponent(int index, IComponent* component) {
    assert(index >= 0 && index < totalComponents());
    IComponent*& slot = SlotOf(index);
    IComponent* previous = slot;
    if (!isEnabled_ || previous == nullptr || component == nullptr || component == previous) [[unlikely]] {
        ReplaceComponentSlow(index, component);
        return;
    }
    slot = component;
    context_->OnComponentReplaced(*this, index, previous, component);
    GetComponentPool(index).push_back(previous);
}

inline void Entity::Release(const void* owner) {
    const int position = FindOwner(owner);
    if (position < 0) [[unlikely]] {
        ThrowNotOwner();
    }
    // The last owner takes the place of the one that leaves.
    OwnerAt(position) = OwnerAt(ownerCount_ - 1);
    if (ownerCount_ > kInlineOwners) {
        moreOwners_.pop_back();
    }
    --ownerCount_;
    if (retainCount() == 0) {
        context_->OnEntityReleased(*this);
    }
}

inline int Entity::retainCount() const {
    return ownerCount_ + context_->frameworkRetains(id_);
}

inline void Entity::RetainByFramework() {
    context_->RetainByFramework(id_);
}

inline void Entity::ReleaseByFramework() {
    context_->ReleaseByFramework(id_);
}

inline bool GroupBase::ContainsEntity(const Entity& entity) const {
    const auto id = static_cast<std::size_t>(entity.id());
    return id < positionOf_.size() && positionOf_[id] >= 0;
}

inline void GroupBase::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
    // A replace counts as leaving with the old component and joining with the new one.
    if (!ContainsEntity(entity)) {
        return;
    }
    Notify(removedObservers_, &IGroupObserver::OnEntityRemoved, entity, index, previous);
    Notify(addedObservers_, &IGroupObserver::OnEntityAdded, entity, index, current);
}

inline void GroupBase::Notify(const std::vector<Observer>& observers, ObserverEvent event, Entity& entity,
                              int index, IComponent* component) {
    for (const Observer& observer : observers) {
        if (observer.collector != nullptr) {
            observer.collector->Collect(entity);
        } else {
            (observer.observer->*event)(*this, entity, index, component);
        }
    }
}

inline void Collector::Collect(Entity& entity) {
    const auto id = static_cast<std::size_t>(entity.id());
    if (id >= marks_.size()) [[unlikely]] {
        GrowMarks(id);
    }
    if (marks_[id] == round_) {
        return;
    }
    marks_[id] = round_;
    collected_.push_back(&entity);
    entity.RetainByFramework();  // the mark rules out a second retain
}

inline void ContextBase::OnComponentReplaced(Entity& entity, int index, IComponent* previous,
                                             IComponent* replacement) {
    for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)]) {
        group->UpdateEntity(entity, index, previous, replacement);
    }
}

template <class TComponent>
TComponent* Entity::CreateComponent(int index) {
    auto& pool = GetComponentPool(index);
    if (pool.empty()) {
        return static_cast<TComponent*>(context_->AdoptComponent(std::make_unique<TComponent>()));
    }
    IComponent* component = pool.back();
    pool.pop_back();
    return static_cast<TComponent*>(component);
}

}  // namespace ecs
