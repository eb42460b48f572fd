/*
 * Brings a runner up to a chosen frame and renders the engine's draw list into an image, which
 * Take also writes to a file.
 */
#include "app/Screenshot.h"

#include "app/GameRunner.h"
#include "engine/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RgbaImage.h"

engine::Status Screenshot::Draw(GameRunner& runner, engine::Engine& engine, engine::IRenderer& renderer,
                                std::int64_t frame, engine::RgbaImage& out) {
    // For frame 0 the loop below takes no step, so the start-ups must be asked for here.
    runner.Start();
    while (runner.frames() < frame) {
        if (!runner.StepFrame()) {
            break;
        }
    }
    return renderer.DrawToImage(engine.BuildDrawList(), kWidth, kHeight, out);
}

engine::Status Screenshot::Take(GameRunner& runner, engine::Engine& engine, engine::IRenderer& renderer,
                                std::int64_t frame, const std::filesystem::path& file) {
    engine::RgbaImage image;
    if (engine::Status drawn = Draw(runner, engine, renderer, frame, image); !drawn.ok()) {
        return drawn;
    }
    return image.WritePng(file);
}
