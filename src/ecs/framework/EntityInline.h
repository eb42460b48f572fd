/*
 * Carries out an entity's component reads and replaces through its context, addressed by component
 * index and entity id. A swap takes a pooled or new object, fills it, puts it in the slot, reports
 * the change and then pools the old object. ReplaceWith avoids the swap where the context lets the
 * present component be overwritten.
 */
#pragma once

// The members of Entity that go through its context, inline for the replace path.
#include "ecs/framework/ContextBaseInline.h"
#include "ecs/framework/Entity.h"

namespace ecs {

inline int Entity::totalComponents() const {
    return context_->totalComponents();
}

inline IComponent* Entity::GetComponent(int index) const {
    assert(HasComponent(index));
    return context_->componentOf(index, id());
}

inline std::vector<IComponent*>& Entity::GetComponentPool(int index) const {
    return context_->componentPool(index);
}

inline int Entity::retainCount() const {
    return context_->RetainsOf(id());
}

inline bool Entity::HasComponent(int index) const {
    assert(index >= 0 && index < totalComponents());
    return context_->hasComponentInRow(index, id());
}

inline int Entity::NextPresent(int from) const {
    return context_->nextComponentOf(id(), from);
}

inline void Entity::ReplaceComponent(int index, IComponent* component) {
    assert(index >= 0 && index < totalComponents());
    IComponent* previous = context_->componentOf(index, id());
    // The same object must not take the fast path: it would go into the pool while still in the
    // slot, and a later create would hand out a component in use.
    if (!isEnabled() || previous == nullptr || component == nullptr || component == previous) [[unlikely]] {
        ReplaceComponentSlow(index, component);
        return;
    }
    context_->SetComponentSlot(index, id(), component);
    context_->OnComponentReplaced(*this, index, previous, component);
    // Pooled only after the report, so a component created for this index during the report cannot
    // reuse and overwrite the previous object.
    GetComponentPool(index).push_back(previous);
}

template <class TComponent, class TAssign>
void Entity::AddWith(int index, const TAssign& assign) {
    auto* component = CreateComponent<TComponent>(index);
    assign(*component);
    AddComponent(index, component);
}

// Forced inline: a pass that replaces one component on many entities is this
// call in a loop, and a call per entity would cost more than the write.
template <class TComponent, class TAssign>
[[gnu::always_inline]] inline void Entity::ReplaceWith(int index, const TAssign& assign) {
    IComponent* present = context_->componentOf(index, id());
    // An absent component or a destroyed entity falls through to the swap, where ReplaceComponent
    // passes it to the slow path.
    if (present != nullptr && isEnabled() && context_->replacesInPlace(index)) [[likely]] {
        assign(*static_cast<TComponent*>(present));
        context_->OnComponentWrittenInPlace(*this, index);
        return;
    }
    ReplaceBySwap<TComponent>(index, assign);
}

template <class TComponent, class TAssign>
void Entity::ReplaceBySwap(int index, const TAssign& assign) {
    auto* component = CreateComponent<TComponent>(index);
    assign(*component);
    ReplaceComponent(index, component);
}

template <class TComponent>
TComponent* Entity::CreateComponent(int index) {
    auto& pool = GetComponentPool(index);
    if (pool.empty()) {
        return context_->MakeComponent<TComponent>(index);
    }
    // Last in, first out: a pool of a, b gives b and keeps a. The object is not reset here, so the
    // caller must write every field it relies on.
    IComponent* component = pool.back();
    pool.pop_back();
    return static_cast<TComponent*>(component);
}

}  // namespace ecs
