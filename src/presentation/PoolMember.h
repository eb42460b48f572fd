#pragma once

#include <string>
#include <utility>

#include "engine/scene/Behaviour.h"

class PoolController;

// Marks an object made for a pool, so that an object destroyed by anyone (the
// scene going away, most of all) leaves its pool instead of staying there dangling.
class PoolMember final : public engine::Behaviour {
  public:
    // A member of the pool of key in pools, which outlives the object.
    PoolMember(PoolController& pools, std::string key) : pools_(pools), key_(std::move(key)) {}

    [[nodiscard]] const std::string& key() const { return key_; }

    // Gives the object back to its pool.
    void ReturnToPool();
    void OnDestroy() override;

  private:
    PoolController& pools_;
    std::string key_;
};
