#include "ecs/framework/Collector.h"

#include <algorithm>
#include <cassert>

#include "ecs/framework/CollectorInline.h"

namespace ecs {

Collector::Collector(std::vector<Trigger> triggers)
    : triggers_(std::move(triggers)), context_(triggers_.front().first->context()) {
    assert(std::all_of(triggers_.begin(), triggers_.end(),
                       [this](const Trigger& trigger) { return &trigger.first->context() == &context_; }));
    context_.AddHolder(this, *this);
    Activate();
}

Collector::~Collector() {
    Deactivate();
    context_.RemoveHolder(this);
}

void Collector::Activate() {
    if (active_) {
        return;
    }
    for (auto& [group, event] : triggers_) {
        group->AddObserver(*this, event);
    }
    active_ = true;
}

void Collector::Deactivate() {
    if (!active_) {
        return;
    }
    for (auto& trigger : triggers_) {
        trigger.first->RemoveObserver(*this);
    }
    active_ = false;
    ClearCollectedEntities();
}

void Collector::ClearCollectedEntities() {
    context_.FilterPending();  // what it releases may become reusable
    NextRound();
    for (int id : collected_) {
        context_.ReleaseByFramework(id);
    }
    collected_.clear();
}

void Collector::TakeCollectedIds(std::vector<int>& taken) {
    context_.FilterPending();  // the taker's releases may make entities reusable
    NextRound();
    // Swapped, with room made first, so that both lists keep their capacity from the first frame on.
    taken.clear();
    if (taken.capacity() < spare_.capacity()) {
        taken.swap(spare_);
    }
    taken.reserve(collected_.capacity());
    taken.swap(collected_);
}

const std::vector<Entity*>& Collector::collectedEntities() const {
    collectedView_.clear();
    for (int id : collected_) {
        collectedView_.push_back(&context_.entityBaseWithId(id));
    }
    return collectedView_;
}

bool Collector::Holds(const Entity& entity) const {
    const auto id = static_cast<std::size_t>(entity.id());
    return &entity.context() == &context_ && id < marks_.size() && marks_[id] == round_;
}

void Collector::Reserve(int entities) {
    const auto count = static_cast<std::size_t>(entities);
    collected_.reserve(count);
    spare_.reserve(count);
    if (marks_.size() < count) {
        marks_.resize(count, 0);
    }
}

void Collector::GrowMarks(std::size_t id) {
    marks_.resize(std::max(id + 1, marks_.size() * 2), 0);
}

void Collector::NextRound() {
    if (++round_ == 0) {
        // After 255 rounds old marks could match again: start over.
        std::fill(marks_.begin(), marks_.end(), 0);
        round_ = 1;
    }
}

}  // namespace ecs
