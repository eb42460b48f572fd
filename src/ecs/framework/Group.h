#pragma once

#include <vector>

#include "ecs/framework/GroupBase.h"

namespace ecs {

// A group whose members are entities of one class.
template <class TEntity>
class Group final : public GroupBase {
  public:
    using GroupBase::GroupBase;

    // Members in joining order, walked without copying. Do not change the
    // group's membership during the walk; copy with GetEntities() for that.
    class View {
      public:
        class Iterator {
          public:
            explicit Iterator(std::vector<Entity*>::const_iterator at) : at_(at) {}
            TEntity* operator*() const { return static_cast<TEntity*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

          private:
            std::vector<Entity*>::const_iterator at_;
        };
        explicit View(const std::vector<Entity*>& members) : members_(members) {}
        [[nodiscard]] Iterator begin() const { return Iterator(members_.begin()); }
        [[nodiscard]] Iterator end() const { return Iterator(members_.end()); }

      private:
        const std::vector<Entity*>& members_;
    };

    [[nodiscard]] View entities() const { return View(members()); }

    // Copies the members into the caller's list (cleared first) and answers it.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        // Lists that copy a sized group are sized with it, so they grow no further.
        buffer.reserve(static_cast<std::size_t>(reserved()));
        for (Entity* member : members()) {
            buffer.push_back(static_cast<TEntity*>(member));
        }
        return buffer;
    }

    [[nodiscard]] TEntity* GetSingleEntity() const { return static_cast<TEntity*>(GetSingleEntityBase()); }
};

}  // namespace ecs
