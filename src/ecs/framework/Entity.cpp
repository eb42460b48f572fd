#include "ecs/framework/Entity.h"

#include <algorithm>

#include "ecs/framework/EcsException.h"

namespace ecs {
namespace {

std::string ComponentName(const ContextBase& context, int index) {
    const auto names = context.contextInfo().componentNames;
    const auto slot = static_cast<std::size_t>(index);
    return slot < names.size() ? std::string(names[slot]) : std::to_string(index);
}

}  // namespace

Entity::Entity(ContextBase& context, int id) : context_(&context), id_(id) {}

void Entity::RequireEnabled(const char* action, int index) const {
    if (!isEnabled_) {
        throw EcsException(std::string("Cannot ") + action + " component '" +
                               ComponentName(*context_, index) + "' of " + ToString() + "!",
                           "The entity has been destroyed; changing it is not allowed.");
    }
}

void Entity::AddComponent(int index, IComponent* component) {
    RequireEnabled("add", index);
    if (HasComponent(index)) {
        throw EcsException(
            "Cannot add component '" + ComponentName(*context_, index) + "' to " + ToString() + "!",
            "You should check if an entity already has the component before adding it or use "
            "entity.ReplaceComponent().");
    }
    SlotOf(index) = component;
    SetPresent(Slot(index), true);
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

void Entity::ReplaceComponentSlow(int index, IComponent* component) {
    RequireEnabled("replace", index);
    if (HasComponent(index)) {
        SetComponent(index, component);
    } else if (component != nullptr) {
        AddComponent(index, component);
    }
}

void Entity::SetComponent(int index, IComponent* component) {
    IComponent*& slot = SlotOf(index);
    IComponent* previous = slot;
    if (component == previous) {
        // Same object again: still a replacement for everyone who watches.
        context_->OnComponentReplaced(*this, index, previous, component);
        return;
    }
    slot = component;
    SetPresent(Slot(index), component != nullptr);
    if (component != nullptr) {
        context_->OnComponentReplaced(*this, index, previous, component);
    } else {
        context_->OnComponentAddedOrRemoved(*this, index, previous);
    }
    GetComponentPool(index).push_back(previous);
}

void Entity::RemoveAllComponents() {
    for (int index = 0; index < totalComponents(); ++index) {
        if (HasComponent(index)) {
            SetComponent(index, nullptr);
        }
    }
}

void Entity::Destroy() {
    if (!isEnabled_) {
        throw EcsException("Cannot destroy " + ToString() + "!", "The entity has already been destroyed.");
    }
    isEnabled_ = false;
    RemoveAllComponents();
    context_->OnEntityDestroyed(*this);
}

int Entity::FindMoreOwner(const void* owner) const {
    const auto found = std::find(moreOwners_.begin(), moreOwners_.end(), owner);
    return found == moreOwners_.end() ? -1 : kInlineOwners + static_cast<int>(found - moreOwners_.begin());
}

void Entity::ThrowNotOwner() {
    throw EcsException("Entity is not retained by this object!",
                       "An object may release only an entity that it retained.");
}

void Entity::Retain(const void* owner) {
    if (IsOwner(owner)) {
        throw EcsException("Entity is already retained by this object!",
                           "An object may retain an entity only once.");
    }
    if (ownerCount_ < kInlineOwners) {
        inlineOwners_[static_cast<std::size_t>(ownerCount_)] = owner;
    } else {
        moreOwners_.push_back(owner);
    }
    ++ownerCount_;
}

bool Entity::IsOwner(const void* owner) const {
    return FindOwner(owner) >= 0 || context_->IsHolder(owner, *this);
}

std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (int index = 0; index < totalComponents(); ++index) {
        if (HasComponent(index)) {
            text += first ? "" : ", ";
            text += ComponentName(*context_, index);
            first = false;
        }
    }
    return text + ")";
}

void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    isEnabled_ = true;
}

}  // namespace ecs
