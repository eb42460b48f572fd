/*
 * Changes an entity's components and records its owners, while the component slots, pools and
 * owner lists themselves live in the context. A component change checks the entity, writes the
 * slot, tells the context, and only then puts a replaced or removed object in the pool. Destroy
 * clears the live bit, removes the components and hands the entity to the context, which reuses it
 * when nothing holds it any more.
 */
#include "ecs/framework/Entity.h"

#include <algorithm>

#include "ecs/framework/EcsException.h"
#include "ecs/framework/EntityInline.h"

namespace ecs {
namespace {

// Falls back to the bare number for an index that has no name, so that building an error text
// cannot read past the list.
std::string ComponentName(const ContextBase& context, int index) {
    const auto names = context.contextInfo().componentNames;
    const auto slot = static_cast<std::size_t>(index);
    return slot < names.size() ? std::string(names[slot]) : std::to_string(index);
}

}  // namespace

// A new entity is neither live nor owned; CreateEntityBase makes it live through Reactivate.
Entity::Entity(ContextBase& context, int id) : context_(&context), idAndState_(static_cast<std::uint32_t>(id)) {}

void Entity::RequireEnabled(const char* action, int index) const {
    if (!isEnabled()) {
        throw EcsException(std::string("Cannot ") + action + " component '" +
                               ComponentName(*context_, index) + "' of " + ToString() + "!",
                           "The entity has been destroyed; changing it is not allowed.");
    }
}

void Entity::AddComponent(int index, IComponent* component) {
    RequireEnabled("add", index);
    // Lets a pending event pass finish filtering while the slot is still unchanged.
    context_->FilterPending();
    if (HasComponent(index)) {
        throw EcsException(
            "Cannot add component '" + ComponentName(*context_, index) + "' to " + ToString() + "!",
            "You should check if an entity already has the component before adding it or use "
            "entity.ReplaceComponent().");
    }
    // The slot is written before the context is told, so whoever reacts already finds the
    // component in place.
    context_->SetComponentSlot(index, id(), component);
    context_->OnComponentAddedOrRemoved(*this, index, component);
}

void Entity::RemoveComponent(int index) {
    RequireEnabled("remove", index);
    if (!HasComponent(index)) {
        throw EcsException(
            "Cannot remove component '" + ComponentName(*context_, index) + "' from " + ToString() + "!",
            "You should check if an entity has the component before removing it.");
    }
    SetComponent(index, nullptr);
}

// A null component removes a present one and does nothing where there is none.
void Entity::ReplaceComponentSlow(int index, IComponent* component) {
    RequireEnabled("replace", index);
    if (HasComponent(index)) {
        SetComponent(index, component);
    } else if (component != nullptr) {
        AddComponent(index, component);
    }
}

// Callers make sure the index has a component; otherwise a null previous would land in the pool.
// There is no live check here, which lets Destroy remove components after clearing the live bit.
void Entity::SetComponent(int index, IComponent* component) {
    // Only a removal changes which components are present, so a replacement leaves the pending
    // pass alone.
    if (component == nullptr) {
        context_->FilterPending();
    }
    IComponent* previous = context_->componentOf(index, id());
    if (component == previous) {
        // Same object again: still a replacement for everyone who watches.
        context_->OnComponentReplaced(*this, index, previous, component);
        return;
    }
    context_->SetComponentSlot(index, id(), component);
    if (component != nullptr) {
        context_->OnComponentReplaced(*this, index, previous, component);
    } else {
        context_->OnComponentAddedOrRemoved(*this, index, previous);
    }
    // Pooled last: observers are shown the previous object, and one that took it from the pool
    // earlier could overwrite it.
    GetComponentPool(index).push_back(previous);
}

void Entity::SetFlag(int index, bool value, IComponent& sharedInstance) {
    if (value == HasComponent(index)) {
        return;
    }
    if (!value) {
        RemoveComponent(index);
        return;
    }
    // The shared instance stands in when the pool is empty, and goes to the pool on removal like
    // any other object. One object may thus fill the slots of many entities, so a flag component
    // must not carry data of a single entity.
    auto& pool = GetComponentPool(index);
    IComponent* component = &sharedInstance;
    if (!pool.empty()) {
        component = pool.back();
        pool.pop_back();
    }
    AddComponent(index, component);
}

void Entity::RemoveAllComponents() {
    // Only the indices present; an observer may change the entity between two removals.
    for (int index = NextPresent(0); index >= 0; index = NextPresent(index + 1)) {
        SetComponent(index, nullptr);
    }
}

void Entity::Destroy() {
    if (!isEnabled()) {
        throw EcsException("Cannot destroy " + ToString() + "!", "The entity has already been destroyed.");
    }
    context_->FilterPending();
    // From here observers of the removals cannot add or remove components, as RequireEnabled
    // throws, yet HasEntity stays true until OnEntityDestroyed.
    idAndState_ &= ~kLiveBit;
    RemoveAllComponents();
    context_->OnEntityDestroyed(*this);
}

int Entity::FindOwner(const void* owner) const {
    // The owned bit spares the lookup of the list, which may not exist for an id that has had no
    // owner.
    if (!isOwned()) {
        return -1;
    }
    const std::vector<const void*>& owners = context_->ownersOf(id());
    const auto found = std::find(owners.begin(), owners.end(), owner);
    return found == owners.end() ? -1 : static_cast<int>(found - owners.begin());
}

void Entity::ThrowNotOwner() {
    throw EcsException("Entity is not retained by this object!",
                       "An object may release only an entity that it retained.");
}

void Entity::Retain(const void* owner) {
    // This also refuses the context itself while the entity lives, and a registered holder that
    // already holds it.
    if (IsOwner(owner)) {
        throw EcsException("Entity is already retained by this object!",
                           "An object may retain an entity only once.");
    }
    context_->ownersOf(id()).push_back(owner);
    // The bit mirrors a list that is not empty; Release clears it with the last owner.
    idAndState_ |= kOwnedBit;
}

void Entity::Release(const void* owner) {
    context_->FilterPending();
    const int position = FindOwner(owner);
    if (position < 0) [[unlikely]] {
        ThrowNotOwner();
    }
    // The last owner takes the place of the one that leaves.
    std::vector<const void*>& owners = context_->ownersOf(id());
    // Releasing A from {A, B, C} leaves {C, B}, so the order of owners is not kept.
    owners[static_cast<std::size_t>(position)] = owners.back();
    owners.pop_back();
    if (owners.empty()) {
        idAndState_ &= ~kOwnedBit;
    }
    // Until the context has let go of it (destroying it removes its components first), it is live.
    if (!isOwned() && !context_->HasEntity(*this)) {
        // After this call the object may already be waiting in reusable_ for the next
        // CreateEntityBase.
        context_->OnOwnersGone(*this);
    }
}

bool Entity::IsOwner(const void* owner) const {
    return FindOwner(owner) >= 0 || context_->IsHolder(owner, *this);
}

// Gives, for example, "Entity_3(A, B)", or "Entity_3()" without components; the number is the
// creation index, not the id.
std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(creationIndex()) + "(";
    bool first = true;
    for (int index = NextPresent(0); index >= 0; index = NextPresent(index + 1)) {
        text += first ? "" : ", ";
        text += ComponentName(*context_, index);
        first = false;
    }
    return text + ")";
}

void Entity::Reactivate() {
    idAndState_ |= kLiveBit;
}

}  // namespace ecs
