#pragma once

#include <string>
#include <utility>

#include "engine/scene/Behaviour.h"

// Marks an object made for a pool, so that an object destroyed by anyone (the
// scene going away, most of all) leaves its pool instead of staying there dangling.
class PoolMember final : public engine::Behaviour {
  public:
    explicit PoolMember(std::string key) : key_(std::move(key)) {}

    [[nodiscard]] const std::string& key() const { return key_; }

    void OnDestroy() override;

  private:
    std::string key_;
};
