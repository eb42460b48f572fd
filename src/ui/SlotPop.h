#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

class Contexts;
class GameEntity;
class IGameConfig;

// The pop that sits on a merge slot in the main menu: coloured by its merge level,
// worth the multiplier of that level, resting over its pad and found by its slot
// through the "PopSlot" index.
class SlotPop {
  public:
    // Slot pops rest (and are dragged) this high over the pads, at half a pop's size.
    static constexpr float kHeight = 0.2F;
    static constexpr float kScale = 0.5F;
    static constexpr std::int32_t kColours = 6;
    static constexpr const char* kAsset = "PopToCarry";

    SlotPop() = delete;

    // A new Game entity for a pop of mergeLevel (0 or more) in slot, over the x and z of
    // anchor, worth the multiplier of that level at the stored multiplier upgrade.
    static GameEntity& Create(Contexts& contexts, int slot, std::int32_t mergeLevel, const glm::vec3& anchor);
    // The multiplier of a pop of mergeLevel at the stored multiplier upgrade.
    [[nodiscard]] static std::int32_t Multiplier(const IGameConfig& config, std::int32_t mergeLevel);
};
