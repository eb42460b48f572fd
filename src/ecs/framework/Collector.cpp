#include "ecs/framework/Collector.h"

#include <algorithm>
#include <cassert>
#include <span>

#include "ecs/framework/CollectorInline.h"

namespace ecs {

Collector::Collector(std::vector<Trigger> triggers)
    : triggers_(std::move(triggers)), context_(triggers_.front().first->context()) {
    assert(std::all_of(triggers_.begin(), triggers_.end(),
                       [this](const Trigger& trigger) { return &trigger.first->context() == &context_; }));
    context_.AddHolder(this, *this);
    context_.AddCollector(*this);
    Activate();
}

Collector::~Collector() {
    Deactivate();
    context_.RemoveCollector(*this);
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
    context_.FilterPending();  // what it lets go of may become reusable
    NextRound(false);
    context_.OnLetGo(collected_);
    collected_.clear();
}

void Collector::TakeCollectedIds(std::vector<int>& taken) {
    // A pass in whose listener the taker runs filters the rest first (the taker may
    // let go of what then becomes reusable, or change what that pass filters on).
    context_.FilterPending();
    assert(!taking_);
    NextRound(true);
    taking_ = true;
    // Swapped, with room made first, so that both lists keep their capacity from the first frame on.
    taken.clear();
    if (taken.capacity() < spare_.capacity()) {
        taken.swap(spare_);
    }
    taken.reserve(collected_.capacity());
    taken.swap(collected_);
}

void Collector::DropTaken(int id) {
    std::uint8_t& mark = marks_[static_cast<std::size_t>(id)];
    if (mark == round_ + 1) {
        mark = round_;  // collected again since: the collector still holds it
    } else if (IsOfRound(mark, takenRound_)) {
        mark = 0;
    }
    context_.OnLetGo(std::span<const int>(&id, 1));
}

void Collector::EndTake(std::span<const int> held, std::span<const int> more) {
    // A mark of round_ + 1 now reads as collected only, the other taken marks as nothing.
    taking_ = false;
    context_.OnLetGo(held);
    context_.OnLetGo(more);
}

const std::vector<Entity*>& Collector::collectedEntities() const {
    collectedView_.clear();
    for (int id : collected_) {
        collectedView_.push_back(&context_.entityBaseWithId(id));
    }
    return collectedView_;
}

bool Collector::Holds(const Entity& entity) const {
    return &entity.context() == &context_ && IsMark(entity.id(), round_);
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

void Collector::NextRound(bool take) {
    if (taking_) {
        // Those collected while taken stay taken only.
        for (const int id : collected_) {
            std::uint8_t& mark = marks_[static_cast<std::size_t>(id)];
            if (mark == round_ + 1) {
                mark = takenRound_;
            }
        }
    }
    if (round_ == kLastRound) {
        // Old marks could match again: start over from the first rounds, keeping what is held.
        for (std::uint8_t& mark : marks_) {
            const bool held = take ? IsOfRound(mark, round_) : taking_ && IsOfRound(mark, takenRound_);
            mark = held ? kFirstRound : 0;
        }
        takenRound_ = kFirstRound;
        round_ = kFirstRound + 2;
        return;
    }
    if (take) {
        takenRound_ = round_;
    }
    round_ += 2;
}

}  // namespace ecs
