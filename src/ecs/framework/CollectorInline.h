/*
 * Collects an id at most once per round by comparing its mark byte with round_, so a repeated
 * event writes nothing.
 */
#pragma once

#include "ecs/framework/Collector.h"
#include "ecs/framework/ContextBase.h"
#include "ecs/framework/Entity.h"

namespace ecs {

inline void Collector::Collect(Entity& entity) {
    const int id = entity.id();
    const auto slot = static_cast<std::size_t>(id);
    if (slot >= marks_.size()) [[unlikely]] {
        GrowMarks(slot);
    }
    const std::uint8_t mark = marks_[slot];
    if (IsOfRound(mark, round_)) {
        return;
    }
    // With takenRound_ 2 and round_ 4, mark 2 becomes 5, which HoldsOn counts twice.
    marks_[slot] = taking_ && IsOfRound(mark, takenRound_) ? round_ + 1 : round_;
    collected_.push_back(id);
}

}  // namespace ecs
