#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/platform/Status.h"

class GameRunner;

namespace engine {
class Engine;
class IRenderer;
struct RgbaImage;
}  // namespace engine

// A picture of one frame of a headless run, drawn off screen: the run is the
// same as without the picture (1/60 s frames, the same seed and script), so a
// picture shows exactly the frame a test or a bug report talks about.
class Screenshot {
  public:
    // Half the headless screen: the same layout, a quarter of the pixels.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // Steps the runner until it has run `frame` frames (none if it has already)
    // and draws that frame into `out`.
    [[nodiscard]] static engine::Status Draw(GameRunner& runner, engine::Engine& engine,
                                             engine::IRenderer& renderer, std::int64_t frame,
                                             engine::RgbaImage& out);
    // The same, written to `file` as PNG.
    [[nodiscard]] static engine::Status Take(GameRunner& runner, engine::Engine& engine,
                                             engine::IRenderer& renderer, std::int64_t frame,
                                             const std::filesystem::path& file);
};
