#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/Entity.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/Systems.h"

namespace ecs {

// Runs on the entities that its collector gathered since the last run. The
// derived class builds the collector (its trigger) and hands it over at
// construction, so nothing that happens before the first run is missed.
template <class TEntity>
class ReactiveSystem : public IExecuteSystem, public IEntityHolder {
  public:
    explicit ReactiveSystem(std::unique_ptr<Collector> collector) : collector_(std::move(collector)) {
        collector_->context().AddHolder(this, *this);
    }
    ~ReactiveSystem() override { collector_->context().RemoveHolder(this); }
    ReactiveSystem(const ReactiveSystem&) = delete;
    ReactiveSystem& operator=(const ReactiveSystem&) = delete;

    void Activate() { collector_->Activate(); }
    void Deactivate() { collector_->Deactivate(); }
    void Clear() { collector_->ClearCollectedEntities(); }

    // Keeps the collected entities that pass Filter, clears the collector and
    // executes on them. Entities that change during Execute are collected for
    // the next run.
    void Execute() final {
        if (collector_->count() == 0) {
            return;
        }
        // The collector's retains pass to this system; what Filter rejects is
        // released at once, the rest after Execute, even when either throws.
        collector_->TakeCollectedEntities(taken_);
        const ReleaseOnExit release{*this};
        for (; filtered_ < taken_.size(); ++filtered_) {
            auto* entity = static_cast<TEntity*>(taken_[filtered_]);
            if (Filter(*entity)) {
                kept_.push_back(entity);
                keptIds_.push_back(entity->id());
            } else {
                entity->ReleaseByFramework();
            }
        }
        if (kept_.empty()) {
            return;
        }
        // Execute gets its own copy, so that what it does to the list cannot
        // change what is released.
        buffer_.assign(kept_.begin(), kept_.end());
        Execute(buffer_);
    }

    [[nodiscard]] bool Holds(const Entity& entity) const override {
        const auto is = [&entity](const Entity* held) { return held == &entity; };
        return std::any_of(kept_.begin(), kept_.end(), is) ||
               std::any_of(taken_.begin() + static_cast<std::ptrdiff_t>(filtered_), taken_.end(), is);
    }

  protected:
    [[nodiscard]] virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

  private:
    struct ReleaseOnExit {
        ReactiveSystem& system;
        ~ReleaseOnExit() {
            // By id: the entities themselves need not be read again.
            ContextBase& context = system.collector_->context();
            for (int id : system.keptIds_) {
                context.ReleaseByFramework(id);
            }
            // Left over only when Filter threw.
            for (std::size_t i = system.filtered_; i < system.taken_.size(); ++i) {
                system.taken_[i]->ReleaseByFramework();
            }
            system.kept_.clear();
            system.keptIds_.clear();
            system.taken_.clear();
            system.buffer_.clear();
            system.filtered_ = 0;
        }
    };

    std::unique_ptr<Collector> collector_;
    std::vector<Entity*> taken_;
    std::size_t filtered_ = 0;  // how much of taken_ Filter has seen
    std::vector<TEntity*> kept_;
    std::vector<int> keptIds_;
    std::vector<TEntity*> buffer_;
};

}  // namespace ecs
