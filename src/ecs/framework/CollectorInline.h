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
    if (marks_[slot] == round_) {
        return;
    }
    marks_[slot] = round_;
    collected_.push_back(id);
    context_.RetainByFramework(id);  // the mark rules out a second retain
}

}  // namespace ecs
