#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ecs/framework/ContextInfo.h"
#include "ecs/framework/GroupBase.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/IEntityIndex.h"
#include "ecs/framework/Matcher.h"

namespace ecs {

class Entity;
class IComponent;

// The untyped core of a context: it creates and recycles entities, owns every
// component object and its per-index pools, keeps one group per distinct
// matcher up to date, and holds the entity indexes by name.
class ContextBase {
  public:
    ContextBase(const ContextInfo& info, int totalComponents, int startCreationIndex);
    virtual ~ContextBase();
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;

    [[nodiscard]] const ContextInfo& contextInfo() const { return info_; }
    [[nodiscard]] int totalComponents() const { return totalComponents_; }
    // Unique for the life of the process, never reused.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    [[nodiscard]] int count() const { return static_cast<int>(entities_.size()); }
    [[nodiscard]] bool HasEntity(const Entity& entity) const;
    // Live entities, in no particular order.
    [[nodiscard]] const std::vector<Entity*>& entitiesBase() const { return entities_; }
    [[nodiscard]] int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
    [[nodiscard]] int retainedEntitiesCount() const { return retainedCount_; }

    void DestroyAllEntities();
    // Destroys every entity and starts the creation index again.
    void Reset();

    // One group per distinct matcher, created on first request and kept.
    [[nodiscard]] GroupBase& GetGroupBase(const Matcher& matcher);

    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    // The index registered under the name; asking for an unknown name is an error.
    [[nodiscard]] IEntityIndex& GetEntityIndex(std::string_view name) const;

    [[nodiscard]] std::vector<IComponent*>& componentPool(int index) {
        return componentPools_[static_cast<std::size_t>(index)];
    }
    // Takes ownership of a component made for this context's pools.
    IComponent* AdoptComponent(std::unique_ptr<IComponent> component);

    [[nodiscard]] std::string ToString() const { return std::string(info_.name); }

    // Framework objects that retain this context's entities by count register
    // here under the address they are known by, for as long as they live.
    void AddHolder(const void* owner, const IEntityHolder& holder);
    void RemoveHolder(const void* owner);
    // Whether `owner` is this context (while the entity lives) or a registered holder that holds it.
    [[nodiscard]] bool IsHolder(const void* owner, const Entity& entity) const;

  protected:
    Entity& CreateEntityBase();
    virtual std::unique_ptr<Entity> MakeEntity(int id) = 0;
    virtual std::unique_ptr<GroupBase> MakeGroup(const Matcher& matcher) = 0;

  private:
    friend class Entity;
    template <class>
    friend class ReactiveSystem;

    // Retains by the context, collectors and reactive systems, counted by entity id
    // here so that releasing a batch reads one list instead of every entity.
    [[nodiscard]] int frameworkRetains(int id) const {
        return frameworkRetains_[static_cast<std::size_t>(id)];
    }
    void RetainByFramework(int id) { ++frameworkRetains_[static_cast<std::size_t>(id)]; }
    void ReleaseByFramework(int id) {
        int& retains = frameworkRetains_[static_cast<std::size_t>(id)];
        assert(retains > 0);
        // The context itself holds every live entity, so only a destroyed one can reach zero.
        if (--retains == 0) {
            OnFrameworkReleased(id);
        }
    }

    void OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component);
    // Defined with Entity (Entity.h) so that the replace path inlines.
    inline void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* replacement);
    void OnEntityDestroyed(Entity& entity);
    void OnEntityReleased(Entity& entity);
    void OnFrameworkReleased(int id);

    ContextInfo info_;
    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    std::uint64_t serial_;

    // The component of an entity at an index, or null.
    [[nodiscard]] IComponent*& componentSlot(int index, int id) {
        return slotsByIndex_[static_cast<std::size_t>(index)][static_cast<std::size_t>(id)];
    }

    // One list per component index with a slot per entity object, so that a
    // pass over many entities that touches one component reads memory in order.
    std::vector<std::vector<IComponent*>> slotsByIndex_;
    std::vector<std::unique_ptr<Entity>> storage_;
    std::vector<int> frameworkRetains_;  // by entity id
    std::vector<Entity*> entities_;
    std::vector<int> entityPosition_;  // position in entities_ by entity id, or -1
    std::vector<Entity*> reusable_;
    int retainedCount_ = 0;

    std::vector<std::unique_ptr<GroupBase>> groups_;
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    std::vector<std::unique_ptr<IEntityIndex>> entityIndices_;
    std::vector<std::pair<const void*, const IEntityHolder*>> holders_;

    std::vector<std::unique_ptr<IComponent>> ownedComponents_;
    std::vector<std::vector<IComponent*>> componentPools_;
};

}  // namespace ecs
