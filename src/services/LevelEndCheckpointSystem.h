#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class AnalyticsEntity;
class Contexts;

namespace engine {
class IKeyValueStore;
}  // namespace engine

// Asks the store to fold its log into the main file at each level end (finished or
// failed), when the player is least likely to notice the disk and a level's worth
// of writes has gathered. The store takes the checkpoint off the frame, after the
// level end's own writes are committed.
class LevelEndCheckpointSystem final : public ecs::ReactiveSystem<AnalyticsEntity> {
  public:
    LevelEndCheckpointSystem(Contexts& contexts, engine::IKeyValueStore& store);

  protected:
    [[nodiscard]] bool Filter(AnalyticsEntity& entity) override;
    void Execute(std::vector<AnalyticsEntity*>& entities) override;

  private:
    engine::IKeyValueStore& store_;
};
