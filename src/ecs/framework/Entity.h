#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/framework/IComponent.h"

namespace ecs {

class ContextBase;

// An entity: at most one component per component index of its context (the
// context stores the components by index and entity id). Every add, replace
// and remove is reported to the context, which keeps groups up to date.
// Entities are owned by their context and reused once destroyed and released
// by every owner that retained them. The members that touch the context are
// defined in EntityInline.h.
class Entity {
  public:
    Entity(ContextBase& context, int id);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Stable slot of this entity object in its context (for side tables); kept on reuse.
    [[nodiscard]] int id() const { return static_cast<int>(idAndState_ & kIdBits); }
    // Ids run below this.
    static constexpr int kMostIds = (1 << 30);
    // Handed out by the context at creation, one more for each entity; a reused object gets a new one.
    [[nodiscard]] int creationIndex() const { return creationIndex_; }
    // False from Destroy until the context reuses the object.
    [[nodiscard]] bool isEnabled() const { return (idAndState_ & kLiveBit) != 0; }
    // The context's number of component indexes.
    [[nodiscard]] inline int totalComponents() const;
    // The context that owns the entity.
    [[nodiscard]] ContextBase& context() const { return *context_; }

    // Whether a component sits at the index (0 to below totalComponents()).
    [[nodiscard]] inline bool HasComponent(int index) const;
    // The component at the index; the entity must have it.
    [[nodiscard]] inline IComponent* GetComponent(int index) const;

    // Errors: adding a present component, removing an absent one, changing a destroyed entity.
    void AddComponent(int index, IComponent* component);
    // Adds a pooled component of the index's class filled by `assign`.
    template <class TComponent, class TAssign>
    void AddWith(int index, const TAssign& assign);
    // Removes a present component, which goes back to its pool; removing an absent one is an error.
    void RemoveComponent(int index);
    // Adds when absent. The replaced object goes back to its pool.
    inline void ReplaceComponent(int index, IComponent* component);
    // Replace with the values that `assign` writes into a component of the
    // index's class. Where nobody can see the component objects of a change
    // (only collectors follow the index), the present component is written in
    // place; otherwise a pooled object is filled and swapped in.
    template <class TComponent, class TAssign>
    void ReplaceWith(int index, const TAssign& assign);
    // Replace with a pooled component filled by `assign`, swapped in even where
    // writing in place would be allowed.
    template <class TComponent, class TAssign>
    void ReplaceBySwap(int index, const TAssign& assign);
    // Sets or clears a flag component: the pooled object when there is one,
    // otherwise the flag's one shared instance.
    void SetFlag(int index, bool value, IComponent& sharedInstance);
    // Removes every component in ascending index order, each with its events.
    void RemoveAllComponents();

    // The spare objects of one component index, shared by the context's entities.
    [[nodiscard]] inline std::vector<IComponent*>& GetComponentPool(int index) const;
    // The top of the pool, or a new object owned by the context when the pool is empty.
    template <class TComponent>
    TComponent* CreateComponent(int index);

    // Removes all components and hands the entity back to its context.
    void Destroy();

    // Owner-based reference counting: retaining twice by one owner, or releasing
    // by an object that is not an owner, is an error.
    void Retain(const void* owner);
    void Release(const void* owner);
    [[nodiscard]] inline int retainCount() const;
    // True for owners that retained through Retain, and for the context, collectors
    // and reactive systems that hold the entity.
    [[nodiscard]] bool IsOwner(const void* owner) const;

    // "Entity_<creationIndex>(Name, Name)" with the context's component names.
    [[nodiscard]] std::string ToString() const;

  private:
    friend class ContextBase;

    void Reactivate();
    [[nodiscard]] bool isOwned() const { return (idAndState_ & kOwnedBit) != 0; }
    // Every replace that is not a plain swap of one object for another.
    void ReplaceComponentSlow(int index, IComponent* component);
    void SetComponent(int index, IComponent* component);
    // The lowest index from `from` on that the entity has, or -1.
    [[nodiscard]] inline int NextPresent(int from) const;
    void RequireEnabled(const char* action, int index) const;
    // Position of the owner among the owners, or -1.
    [[nodiscard]] int FindOwner(const void* owner) const;
    [[noreturn]] static void ThrowNotOwner();

  protected:
    // Only the context destroys its entities, knowing their class.
    ~Entity() = default;

  private:
    // Sixteen bytes: a pass over many entities walks their objects, so each byte
    // here is read once per entity per pass. Every replace reads the context, the
    // id and whether the entity is live; the creation index fills the room that
    // the pointer's alignment leaves. Presence and owners are kept by the context, by id.
    ContextBase* context_;
    // The id in the low 30 bits; in the top two, whether the entity is live and
    // whether an owner retains it through Retain (so that destroying one without
    // owners need not look its owners up).
    std::uint32_t idAndState_;
    int creationIndex_ = 0;
    static constexpr std::uint32_t kLiveBit = std::uint32_t{1} << 31;
    static constexpr std::uint32_t kOwnedBit = std::uint32_t{1} << 30;
    static constexpr std::uint32_t kIdBits = kOwnedBit - 1;
    static_assert(kIdBits + 1 == static_cast<std::uint32_t>(kMostIds));
};

}  // namespace ecs
