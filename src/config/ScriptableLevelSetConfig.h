#pragma once

#include <memory>

#include "config/ILevelSetConfig.h"
#include "config/ScriptableLevelConfig.h"

// The designed levels, owned, in play order.
class ScriptableLevelSetConfig final : public ILevelSetConfig {
  public:
    // `levels` must not be empty and `randomStartLevel` must be at least 1.
    ScriptableLevelSetConfig(std::vector<std::unique_ptr<ScriptableLevelConfig>> levels,
                             std::int32_t randomStartLevel);

    [[nodiscard]] const std::vector<const ILevelConfig*>& LevelConfigs() const override { return view_; }
    // Replaces the levels; the same conditions as the constructor.
    void LevelConfigs(std::vector<std::unique_ptr<ScriptableLevelConfig>> levels);
    [[nodiscard]] std::int32_t RandomStartLevel() const override { return randomStartLevel_; }
    [[nodiscard]] const ILevelConfig& GetLevelConfig(std::int32_t levelNo) const override;
    // The level at `index` of the set (0 to count - 1), to change its layout.
    [[nodiscard]] ScriptableLevelConfig& Level(std::size_t index);

  private:
    std::vector<std::unique_ptr<ScriptableLevelConfig>> levels_;
    std::vector<const ILevelConfig*> view_;
    std::int32_t randomStartLevel_;
};
