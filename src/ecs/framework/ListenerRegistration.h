#pragma once

// The registration of listeners, written once for every listener component.
#include "ecs/framework/EntityInline.h"
#include "ecs/framework/ListenerComponent.h"

namespace ecs {

// Registers one more listener on the entity; a listener added twice is called
// twice. The list is replaced, so that whoever follows the listener component
// sees the change.
template <class TComponent>
void AddListener(Entity& entity, int index, typename TComponent::Listener* listener) {
    auto* component = entity.CreateComponent<TComponent>(index);
    component->value.clear();
    if (entity.HasComponent(index)) {
        component->value.swap(static_cast<TComponent*>(entity.GetComponent(index))->value);
    }
    component->value.push_back(listener);
    entity.ReplaceComponent(index, component);
}

// Drops the first registration of the listener; the entity must have the list.
// An emptied list is removed unless the caller keeps it.
template <class TComponent>
void RemoveListener(Entity& entity, int index, typename TComponent::Listener* listener,
                    bool removeComponentWhenEmpty) {
    auto& listeners = static_cast<TComponent*>(entity.GetComponent(index))->value;
    listeners.EraseFirst(listener);
    if (removeComponentWhenEmpty && listeners.empty()) {
        entity.RemoveComponent(index);
        return;
    }
    auto* component = entity.CreateComponent<TComponent>(index);
    component->value.clear();
    component->value.swap(listeners);
    entity.ReplaceComponent(index, component);
}

}  // namespace ecs
