#pragma once

namespace ecs {

class Entity;
class GroupBase;
class IComponent;

// Told when an entity enters or leaves a group. `component` is the component
// whose change caused it (the old one when a replace passes through).
class IGroupObserver {
  public:
    virtual ~IGroupObserver() = default;
    // `entity` has just joined `group`; `index` is the changed component's index.
    virtual void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    // `entity` has just left `group`.
    virtual void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) = 0;
    // The group was sized for this many entities: an observer that keeps a table of
    // them may size it too.
    virtual void Reserve(int entities) { (void)entities; }
};

}  // namespace ecs
