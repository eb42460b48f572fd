#pragma once

#include <utility>
#include <vector>

#include "ecs/framework/GroupBase.h"
#include "ecs/framework/IGroupObserver.h"

namespace ecs {

class Entity;

// Gathers, without duplicates and in the order first seen, the entities for
// which a watched group event fired, retaining each until it is cleared.
class Collector : public IGroupObserver {
public:
    using Trigger = std::pair<GroupBase*, GroupEvent>;

    explicit Collector(std::vector<Trigger> triggers);
    ~Collector() override;
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    void Activate();
    // Stops watching and drops what was collected.
    void Deactivate();
    void ClearCollectedEntities();

    [[nodiscard]] int count() const { return static_cast<int>(collected_.size()); }
    [[nodiscard]] const std::vector<Entity*>& collectedEntities() const { return collected_; }

    void OnEntityAdded(GroupBase& group, Entity& entity, int index, IComponent* component) override;
    void OnEntityRemoved(GroupBase& group, Entity& entity, int index, IComponent* component) override;

private:
    void Collect(Entity& entity);

    std::vector<Trigger> triggers_;
    bool active_ = false;
    std::vector<Entity*> collected_;
    std::vector<bool> isCollected_;  // by entity id
};

}  // namespace ecs
