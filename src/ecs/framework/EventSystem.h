#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/Context.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/IPendingFilter.h"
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
class EventSystem : public IExecuteSystem, public IEntityHolder, private IPendingFilter {
  public:
    using Listener = typename TListenerComponent::Listener;

    // Watches the first index of `source` and tells the listeners held at the first index of `listeners`.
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

    // Filters every collected entity, then announces those kept, in collection
    // order. Done in one walk: each entity is filtered when it is reached. The
    // context has the walk filter the rest (FilterRest) before a listener can
    // change what the filter reads or see what the pass holds, and the ones the
    // filter drops are let go then or at the end, so that the answers are those
    // of filtering everything first.
    void Execute() final {
        if (collector_->count() == 0) {
            return;
        }
        // The collector's retains pass to this system and are given back even when a listener throws.
        collector_->TakeCollectedIds(taken_);
        const Pass pass{*this};
        const std::size_t count = taken_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const int id = taken_[i];
            if (Passes(id)) {
                told_ = i;
                AnnounceFor(id);
                if (filteredAll_) [[unlikely]] {
                    break;
                }
            }
        }
        while (announced_ < kept_) {
            AnnounceFor(taken_[announced_++]);
        }
    }

    // Whether the entity is in the pass under way.
    [[nodiscard]] bool Holds(const Entity& entity) const override {
        return &entity.context() == &context_ && collector_->IsTaken(entity.id());
    }

  private:
    void FilterRest() override {
        if (!filteredAll_) {
            filteredAll_ = true;
            // Only a listener gets here, so taken_[told_] is being told. Nothing the
            // filter reads has changed yet in this pass, so the entities are kept or
            // dropped as they would have been at its start.
            for (std::size_t i = 0; i < taken_.size(); ++i) {
                const int id = taken_[i];
                if (Passes(id)) {
                    taken_[kept_++] = id;
                    if (i <= told_) {
                        announced_ = kept_;
                    }
                } else {
                    collector_->DropTaken(id);
                }
            }
        }
    }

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

    // Registers the walk with the context and, at its end, gives back what the walk holds.
    struct Pass {
        explicit Pass(EventSystem& walking)
            : system(walking), interrupted(walking.context_.BeginPendingFilter(walking)) {}
        ~Pass() {
            system.context_.EndPendingFilter(interrupted);
            // It holds what it kept once it filtered everything; otherwise every taken
            // entity, the dropped ones too, whose late release nothing could tell.
            const std::size_t held = system.filteredAll_ ? system.kept_ : system.taken_.size();
            system.collector_->EndTake(std::span<const int>(system.taken_.data(), held));
            system.taken_.clear();
            system.told_ = 0;
            system.kept_ = 0;
            system.announced_ = 0;
            system.filteredAll_ = false;
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        EventSystem& system;
        IPendingFilter* interrupted;  // an outer walk, in whose listener this one runs (filtered by our take)
    };

    Context<TEntity>& context_;
    std::unique_ptr<Collector> collector_;
    int source_;
    int listener_;
    Group<TEntity>* listenerGroup_;
    // Collected ids; taken_[told_] is the entity told. Once the walk filtered
    // everything, the first kept_ are the ones kept, the first announced_ of them told.
    std::vector<int> taken_;
    std::size_t told_ = 0;
    std::size_t kept_ = 0;
    std::size_t announced_ = 0;
    bool filteredAll_ = false;
    std::vector<Listener*> listenerBuffer_;
    std::vector<TEntity*> entityBuffer_;
    TValues values_;
};

}  // namespace ecs
