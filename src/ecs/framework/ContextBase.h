#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/framework/ContextInfo.h"
#include "ecs/framework/GroupBase.h"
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

protected:
    Entity& CreateEntityBase();
    // A new entity object that uses the given component slots.
    virtual std::unique_ptr<Entity> MakeEntity(int id, IComponent** slots) = 0;
    virtual std::unique_ptr<GroupBase> MakeGroup(const Matcher& matcher) = 0;

private:
    friend class Entity;

    void OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component);
    // Defined with Entity (Entity.h) so that the replace path inlines.
    inline void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* replacement);
    void OnEntityDestroyed(Entity& entity);
    void OnEntityReleased(Entity& entity);

    ContextInfo info_;
    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    std::uint64_t serial_;

    [[nodiscard]] IComponent** NewSlots();

    // The component slots of consecutive entities lie side by side, in blocks
    // that never move, so that a pass over many entities reads memory in order.
    static constexpr std::size_t kEntitiesPerSlotBlock = 64;
    std::vector<std::unique_ptr<IComponent*[]>> slotBlocks_;
    std::vector<std::unique_ptr<Entity>> storage_;
    std::vector<Entity*> entities_;
    std::vector<int> entityPosition_;  // position in entities_ by entity id, or -1
    std::vector<Entity*> reusable_;
    int retainedCount_ = 0;

    std::vector<std::unique_ptr<GroupBase>> groups_;
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    std::vector<std::unique_ptr<IEntityIndex>> entityIndices_;

    std::vector<std::unique_ptr<IComponent>> ownedComponents_;
    std::vector<std::vector<IComponent*>> componentPools_;
};

}  // namespace ecs
