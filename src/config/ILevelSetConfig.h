#pragma once

#include <cstdint>
#include <vector>

class ILevelConfig;

// The ordered designed levels and how they are replayed once played through.
class ILevelSetConfig {
  public:
    virtual ~ILevelSetConfig() = default;

    // The designed levels in order; never empty.
    [[nodiscard]] virtual const std::vector<const ILevelConfig*>& LevelConfigs() const = 0;
    // One-based number of the first level that the random replay may pick; >= 1.
    [[nodiscard]] virtual std::int32_t RandomStartLevel() const = 0;
    // The layout for a zero-based level number: the designed level while inside the set;
    // past its end the head of the stored random order (five or more levels) or the
    // set again in order (fewer). The random order lives in Registry, so its store must be set.
    [[nodiscard]] virtual const ILevelConfig& GetLevelConfig(std::int32_t levelNo) const = 0;
};
