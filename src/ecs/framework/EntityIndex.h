#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ecs/framework/EcsException.h"
#include "ecs/framework/FlatMap.h"
#include "ecs/framework/Group.h"
#include "ecs/framework/IEntityIndex.h"
#include "ecs/framework/IGroupObserver.h"

namespace ecs {

// Shared part of the two indexes: follows a group, asks the key function for
// the key of each entity that joins or leaves. The key function gets the
// component whose change caused the event, or none when indexing what the
// group already holds. An index whose key is read from one component index
// (`keyComponent`) hands over only a change of that index, so that the key
// function knows the class of what it gets without asking the object.
template <class TEntity, class TKey>
class EntityIndexBase : public IEntityIndex, public IGroupObserver {
  public:
    using KeyFunction = TKey (*)(TEntity& entity, IComponent* component);
    static constexpr int kAnyComponent = -1;

    EntityIndexBase(std::string name, Group<TEntity>& group, KeyFunction key, int keyComponent)
        : name_(std::move(name)), group_(group), key_(key), keyComponent_(keyComponent) {}
    ~EntityIndexBase() override { group_.RemoveObserver(*this); }
    EntityIndexBase(const EntityIndexBase&) = delete;
    EntityIndexBase& operator=(const EntityIndexBase&) = delete;

    // The name given at construction.
    [[nodiscard]] const std::string& name() const override { return name_; }

    // Indexes an entity that joins the group and unindexes one that leaves, under the key its component gives.
    void OnEntityAdded(GroupBase&, Entity& entity, int index, IComponent* component) override {
        auto& typed = static_cast<TEntity&>(entity);
        AddEntity(key_(typed, Handed(index, component)), typed);
    }
    void OnEntityRemoved(GroupBase&, Entity& entity, int index, IComponent* component) override {
        auto& typed = static_cast<TEntity&>(entity);
        RemoveEntity(key_(typed, Handed(index, component)), typed);
    }

  protected:
    // Indexes what the group holds now and starts following it.
    void Activate() {
        for (TEntity* entity : group_.entities()) {
            AddEntity(key_(*entity, nullptr), *entity);
        }
        group_.AddObserver(*this, GroupEvent::AddedOrRemoved);
    }
    virtual void AddEntity(const TKey& key, TEntity& entity) = 0;
    virtual void RemoveEntity(const TKey& key, TEntity& entity) = 0;

  private:
    [[nodiscard]] IComponent* Handed(int index, IComponent* component) const {
        return keyComponent_ == kAnyComponent || index == keyComponent_ ? component : nullptr;
    }

    std::string name_;
    Group<TEntity>& group_;
    KeyFunction key_;
    int keyComponent_;
};

// One entity per key; a second entity with a key already present is an error.
template <class TEntity, class TKey>
class PrimaryEntityIndex final : public EntityIndexBase<TEntity, TKey> {
  public:
    PrimaryEntityIndex(std::string name, Group<TEntity>& group,
                       typename EntityIndexBase<TEntity, TKey>::KeyFunction key,
                       int keyComponent = EntityIndexBase<TEntity, TKey>::kAnyComponent)
        : EntityIndexBase<TEntity, TKey>(std::move(name), group, key, keyComponent) {
        this->Activate();
    }
    ~PrimaryEntityIndex() override {
        entities_.ForEach([this](const TKey&, TEntity* entity) { entity->Release(this); });
    }

    // The entity with the key, or none.
    [[nodiscard]] TEntity* GetEntity(const TKey& key) const {
        TEntity* const* found = entities_.Find(key);
        return found != nullptr ? *found : nullptr;
    }

  protected:
    void AddEntity(const TKey& key, TEntity& entity) override {
        if (entities_.Find(key) != nullptr) {
            throw EcsException("Entity for key '" + DescribeKey(key) + "' already exists!",
                               "Only one entity for a primary key is allowed.");
        }
        entities_.FindOrInsert(key) = &entity;
        entity.Retain(this);
    }
    void RemoveEntity(const TKey& key, TEntity& entity) override {
        if (entities_.Erase(key)) {
            entity.Release(this);
        }
    }

  public:
    void Reserve(int entities) override { entities_.Reserve(static_cast<std::size_t>(entities)); }

  private:
    static std::string DescribeKey(const TKey& key) {
        if constexpr (std::is_arithmetic_v<TKey>) {
            return std::to_string(key);
        } else {
            return "key";
        }
    }

    FlatMap<TKey, TEntity*> entities_;
};

// Any number of entities per key, in the order in which they were indexed.
template <class TEntity, class TKey>
class EntityIndex final : public EntityIndexBase<TEntity, TKey> {
  public:
    EntityIndex(std::string name, Group<TEntity>& group,
                typename EntityIndexBase<TEntity, TKey>::KeyFunction key,
                int keyComponent = EntityIndexBase<TEntity, TKey>::kAnyComponent)
        : EntityIndexBase<TEntity, TKey>(std::move(name), group, key, keyComponent) {
        this->Activate();
    }
    ~EntityIndex() override {
        entities_.ForEach([this](const TKey&, std::vector<TEntity*>& members) {
            for (TEntity* entity : members) {
                entity->Release(this);
            }
        });
    }

    // The entities with the key; an empty list when there are none.
    [[nodiscard]] const std::vector<TEntity*>& GetEntities(const TKey& key) const {
        static const std::vector<TEntity*> none;
        const std::vector<TEntity*>* found = entities_.Find(key);
        return found != nullptr ? *found : none;
    }

  protected:
    void AddEntity(const TKey& key, TEntity& entity) override {
        entities_.FindOrInsert(key).push_back(&entity);
        entity.Retain(this);
    }
    void RemoveEntity(const TKey& key, TEntity& entity) override {
        std::vector<TEntity*>* members = entities_.Find(key);
        if (members == nullptr) {
            return;
        }
        // Keys stay in the map with their (possibly empty) list, so that the
        // list's storage is reused when the key comes back.
        const auto found = std::find(members->begin(), members->end(), &entity);
        if (found != members->end()) {
            members->erase(found);
            entity.Release(this);
        }
    }

  public:
    void Reserve(int entities) override { entities_.Reserve(static_cast<std::size_t>(entities)); }
    // Makes room under the key for that many entities, so that indexing them allocates nothing.
    void ReserveKey(const TKey& key, std::size_t entities) { entities_.FindOrInsert(key).reserve(entities); }

  private:
    FlatMap<TKey, std::vector<TEntity*>> entities_;
};

}  // namespace ecs
