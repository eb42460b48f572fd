#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/platform/Status.h"

namespace engine {

// Pixels of 8-bit red, green, blue and alpha, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // x from the left, y from the top; channels 0..1.
    [[nodiscard]] glm::vec4 At(int x, int y) const;
    [[nodiscard]] Status WritePng(const std::filesystem::path& file) const;
    [[nodiscard]] static Status ReadPng(const std::filesystem::path& file, RgbaImage& out);
};

}  // namespace engine
