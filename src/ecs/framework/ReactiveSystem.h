#pragma once

#include <memory>
#include <vector>

#include "ecs/framework/Collector.h"
#include "ecs/framework/Entity.h"
#include "ecs/framework/Systems.h"

namespace ecs {

// Runs on the entities that its collector gathered since the last run. The
// derived class builds the collector (its trigger) and hands it over at
// construction, so nothing that happens before the first run is missed.
template <class TEntity>
class ReactiveSystem : public IExecuteSystem {
public:
    explicit ReactiveSystem(std::unique_ptr<Collector> collector) : collector_(std::move(collector)) {}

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
        // The collector's retain on each kept entity passes to this system.
        collector_->HandOverCollectedEntities(this, buffer_, [this](TEntity& entity) { return Filter(entity); });
        if (buffer_.empty()) {
            return;
        }
        // Release what was kept even when Execute throws, so the next run starts clean.
        const ReleaseOnExit release{*this};
        Execute(buffer_);
    }

protected:
    [[nodiscard]] virtual bool Filter(TEntity& entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

private:
    struct ReleaseOnExit {
        ReactiveSystem& system;
        ~ReleaseOnExit() {
            for (TEntity* entity : system.buffer_) {
                entity->Release(&system);
            }
            system.buffer_.clear();
        }
    };

    std::unique_ptr<Collector> collector_;
    std::vector<TEntity*> buffer_;
};

}  // namespace ecs
