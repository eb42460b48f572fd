#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/Context.h"
#include "ecs/framework/IEntityHolder.h"
#include "ecs/framework/Systems.h"

namespace ecs {

// Runs on the entities that its collector gathered since the last run. The
// derived class builds the collector (its trigger) and hands it over at
// construction, so nothing that happens before the first run is missed.
template <class TEntity>
class ReactiveSystem : public IExecuteSystem, public IEntityHolder {
  public:
    // Runs on what `collector` gathers; the collector is active from the start.
    explicit ReactiveSystem(std::unique_ptr<Collector> collector) : collector_(std::move(collector)) {
        context().AddHolder(this, *this);
    }
    ~ReactiveSystem() override { context().RemoveHolder(this); }
    ReactiveSystem(const ReactiveSystem&) = delete;
    ReactiveSystem& operator=(const ReactiveSystem&) = delete;

    // Starts and stops collecting; Clear drops what is collected without running on it.
    void Activate() { collector_->Activate(); }
    void Deactivate() { collector_->Deactivate(); }
    void Clear() { collector_->ClearCollectedEntities(); }

    // Keeps the collected entities that pass Filter, clears the collector and
    // executes on them. Entities that change during Execute are collected for
    // the next run.
    void Execute() final {
        // Lists as long as the collector's: sized with it, they grow no further.
        if (kept_.capacity() < collector_->capacity()) {
            kept_.reserve(collector_->capacity());
            keptIds_.reserve(collector_->capacity());
            buffer_.reserve(collector_->capacity());
        }
        if (collector_->count() == 0) {
            return;
        }
        // The collector's retains pass to this system; what Filter rejects is
        // released at once, the rest after Execute, even when either throws.
        collector_->TakeCollectedIds(taken_);
        const ReleaseOnExit release{*this};
        for (; filtered_ < taken_.size(); ++filtered_) {
            const int id = taken_[filtered_];
            TEntity& entity = context().entityWithId(id);
            if (Filter(entity)) {
                kept_.push_back(&entity);
                keptIds_.push_back(id);
            } else {
                collector_->DropTaken(id);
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

    // Whether the entity is in the run under way (taken from the collector, not yet released).
    [[nodiscard]] bool Holds(const Entity& entity) const override {
        const int id = entity.id();
        return &entity.context() == &collector_->context() &&
               (std::find(keptIds_.begin(), keptIds_.end(), id) != keptIds_.end() ||
                std::find(taken_.begin() + static_cast<std::ptrdiff_t>(filtered_), taken_.end(), id) !=
                    taken_.end());
    }

  protected:
    // Whether a collected entity is still one to run on.
    [[nodiscard]] virtual bool Filter(TEntity& entity) = 0;
    // Runs on the entities Filter kept, in collection order; the list is the system's own.
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

  private:
    [[nodiscard]] Context<TEntity>& context() const {
        return static_cast<Context<TEntity>&>(collector_->context());
    }

    struct ReleaseOnExit {
        ReactiveSystem& system;
        ~ReleaseOnExit() {
            // By id: the entities themselves need not be read again. Those that Filter
            // did not reach are left over only when it threw.
            system.collector_->EndTake(system.keptIds_,
                                       std::span<const int>(system.taken_).subspan(system.filtered_));
            system.kept_.clear();
            system.keptIds_.clear();
            system.taken_.clear();
            system.buffer_.clear();
            system.filtered_ = 0;
        }
    };

    std::unique_ptr<Collector> collector_;
    std::vector<int> taken_;
    std::size_t filtered_ = 0;  // how much of taken_ Filter has seen
    std::vector<TEntity*> kept_;
    std::vector<int> keptIds_;
    std::vector<TEntity*> buffer_;
};

}  // namespace ecs
