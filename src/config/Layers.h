#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The collision layers of the game. The number is the bit of the layer in a 32-bit mask;
// configuration files name layers, never numbers.
enum class Layer : std::int32_t {
    Ground = 0,
    Wall = 1,
    Obstacle = 2,
    Band = 3,
    Pop = 4,
    PopCarry = 5,
    Ball = 6,
    MergeSlot = 7,
    MergeGround = 8,
};

class Layers {
  public:
    static constexpr std::array<std::string_view, 9> Names = {
        "Ground", "Wall", "Obstacle", "Band", "Pop", "PopCarry", "Ball", "MergeSlot", "MergeGround",
    };

    Layers() = delete;

    // The mask that holds only `layer`.
    [[nodiscard]] static std::uint32_t Mask(Layer layer);
};
