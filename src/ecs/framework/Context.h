#pragma once

#include <memory>
#include <new>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/ContextBase.h"
#include "ecs/framework/EntityInline.h"
#include "ecs/framework/Group.h"

namespace ecs {

// A context whose entities are all of one generated entity class.
template <class TEntity>
class Context : public ContextBase {
  public:
    using EntityType = TEntity;
    using ContextBase::ContextBase;

    // A reused entity object when one is free, a new one otherwise; the creation index grows by one.
    TEntity* CreateEntity() { return static_cast<TEntity*>(&CreateEntityBase()); }

    // The indexes go first because they release entities that must still exist. Ids have no gaps,
    // so the loop reaches live, retained and reusable objects alike.
    ~Context() override {
        ClearEntityIndexes();
        for (int id = 0; id < entityObjectCount(); ++id) {
            std::destroy_at(&entityWithId(id));
        }
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The entity object with the id, live or not; the id must be below entityObjectCount().
    [[nodiscard]] TEntity& entityWithId(int id) const {
        return *std::launder(reinterpret_cast<TEntity*>(entityMemory(id, sizeof(TEntity))));
    }
    [[nodiscard]] Entity& entityBaseWithId(int id) const final { return entityWithId(id); }

    // The matcher's group: made on the first request, the same one after.
    [[nodiscard]] Group<TEntity>& GetGroup(const Matcher& matcher) {
        return static_cast<Group<TEntity>&>(GetGroupBase(matcher));
    }

    // Live entities copied into the caller's list (cleared first), in no particular order.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        for (int id : liveIds()) {
            buffer.push_back(&entityWithId(id));
        }
        return buffer;
    }

    // A collector of the matcher's group for `event`, active from the start.
    [[nodiscard]] std::unique_ptr<Collector> CreateCollector(const Matcher& matcher,
                                                             GroupEvent event = GroupEvent::Added) {
        return std::make_unique<Collector>(std::vector<Collector::Trigger>{{&GetGroupBase(matcher), event}});
    }

  protected:
    Entity* MakeEntity(void* memory, int id) override {
        // The byte blocks are aligned only to the default new alignment, so a stricter class could
        // be misplaced in them.
        static_assert(alignof(TEntity) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return new (memory) TEntity(*this, id);
    }
    [[nodiscard]] std::size_t entityBytes() const override { return sizeof(TEntity); }
    std::unique_ptr<GroupBase> MakeGroup(const Matcher& matcher) override {
        return std::make_unique<Group<TEntity>>(matcher, *this);
    }
};

}  // namespace ecs
