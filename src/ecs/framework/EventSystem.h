#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/Context.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/Matcher.h"
#include "ecs/framework/Systems.h"

namespace ecs {

// What an event system announces: a component added or replaced on the
// entity that carries the listeners, a component removed from it, or a
// component added or replaced on any entity, to every entity with listeners.
enum class EventKind { Added, Removed, Any };

// The event of a flag or of a removal carries no values.
struct NoValues {};

// Tells listeners, once per run, of the entities whose watched component
// changed since the last run. A reactive system by id: the filter and the
// calls read the context's component columns, not the entity objects. The
// derived class gives `Announce(listener, entity[, values])`; the values are
// this system's own copy of the component, so a listener that changes the
// component does not change what the others of the pass are told.
template <class TDerived, class TEntity, class TListenerComponent, class TValues, EventKind kKind>
class EventSystem : public IExecuteSystem, public IEntityHolder {
  public:
    using Listener = typename TListenerComponent::Listener;

    EventSystem(Context<TEntity>& context, const Matcher& source, const Matcher& listeners)
        : context_(context),
          collector_(context.CreateCollector(
              source, kKind == EventKind::Removed ? GroupEvent::Removed : GroupEvent::Added)),
          source_(source.allOfIndices().front()),
          listener_(listeners.allOfIndices().front()),
          listenerGroup_(kKind == EventKind::Any ? &context.GetGroup(listeners) : nullptr) {
        context_.AddHolder(this, *this);
    }
    ~EventSystem() override { context_.RemoveHolder(this); }
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void Execute() final {
        if (collector_->count() == 0) {
            return;
        }
        // The collector's retains pass to this system and are given back after
        // the calls, or at once for what the filter drops, even when a listener throws.
        collector_->TakeCollectedIds(taken_);
        const ReleaseOnExit release{*this};
        for (const int id : taken_) {
            if (Passes(id)) {
                taken_[kept_++] = id;
            } else {
                context_.ReleaseByFramework(id);
            }
        }
        for (std::size_t i = 0; i < kept_; ++i) {
            AnnounceFor(taken_[i]);
        }
    }

    [[nodiscard]] bool Holds(const Entity& entity) const override {
        const auto end = taken_.begin() + static_cast<std::ptrdiff_t>(kept_);
        return &entity.context() == &context_ && std::find(taken_.begin(), end, entity.id()) != end;
    }

  private:
    [[nodiscard]] bool Has(int index, int id) const { return context_.hasComponentOf(index, id); }

    [[nodiscard]] bool Passes(int id) const {
        switch (kKind) {
            case EventKind::Added:
                return Has(source_, id) && Has(listener_, id);
            case EventKind::Removed:
                return !Has(source_, id) && Has(listener_, id);
            case EventKind::Any:
                return Has(source_, id);
        }
        return false;
    }

    void AnnounceFor(int id) {
        if constexpr (!std::is_same_v<TValues, NoValues>) {
            const IComponent* source = context_.componentOf(source_, id);
            if (source == nullptr) {
                return;  // removed by a listener earlier in this pass
            }
            values_ = *static_cast<const TValues*>(source);
        }
        TEntity& entity = context_.entityWithId(id);
        if constexpr (kKind == EventKind::Any) {
            for (TEntity* holder : listenerGroup_->GetEntities(entityBuffer_)) {
                if (holder->HasComponent(listener_)) {  // its last listener may have left during this pass
                    Call(*static_cast<const TListenerComponent*>(holder->GetComponent(listener_)), entity);
                }
            }
        } else if (const IComponent* listeners = context_.componentOf(listener_, id)) {
            Call(*static_cast<const TListenerComponent*>(listeners), entity);
        }
    }

    // Listeners may add or remove listeners while they are called, so the calls
    // work on a copy of the list; a lone listener needs none.
    void Call(const TListenerComponent& listeners, TEntity& entity) {
        if (listeners.value.size() == 1) {
            CallOne(*listeners.value.front(), entity);
            return;
        }
        listenerBuffer_.assign(listeners.value.begin(), listeners.value.end());
        for (Listener* listener : listenerBuffer_) {
            CallOne(*listener, entity);
        }
    }

    void CallOne(Listener& listener, TEntity& entity) {
        if constexpr (std::is_same_v<TValues, NoValues>) {
            TDerived::Announce(listener, entity);
        } else {
            TDerived::Announce(listener, entity, values_);
        }
    }

    struct ReleaseOnExit {
        EventSystem& system;
        ~ReleaseOnExit() {
            for (std::size_t i = 0; i < system.kept_; ++i) {
                system.context_.ReleaseByFramework(system.taken_[i]);
            }
            system.taken_.clear();
            system.kept_ = 0;
        }
    };

    Context<TEntity>& context_;
    std::unique_ptr<Collector> collector_;
    int source_;
    int listener_;
    Group<TEntity>* listenerGroup_;
    // Collected ids; the first kept_ passed the filter.
    std::vector<int> taken_;
    std::size_t kept_ = 0;
    std::vector<Listener*> listenerBuffer_;
    std::vector<TEntity*> entityBuffer_;
    TValues values_;
};

}  // namespace ecs
