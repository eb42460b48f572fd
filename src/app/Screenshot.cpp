#include "app/Screenshot.h"

#include "app/GameRunner.h"
#include "engine/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RgbaImage.h"

engine::Status Screenshot::Take(GameRunner& runner, engine::Engine& engine, engine::IRenderer& renderer,
                                std::int64_t frame, const std::filesystem::path& file) {
    runner.Start();
    while (runner.frames() < frame) {
        if (!runner.StepFrame()) {
            break;
        }
    }
    engine::RgbaImage image;
    if (engine::Status drawn = renderer.DrawToImage(engine.BuildDrawList(), kWidth, kHeight, image);
        !drawn.ok()) {
        return drawn;
    }
    return image.WritePng(file);
}
