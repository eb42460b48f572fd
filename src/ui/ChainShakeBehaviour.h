#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"

class Contexts;

namespace engine {
class Image;
class Screen;
}  // namespace engine

// A long chain is felt: every kChainStep pops of a level shake the board a
// little and flash the screen. Off when the player switched the shake off in the
// settings or asked the system for less motion. The shake goes through the
// camera offset, so play itself never sees it, and follows no random draw.
class ChainShakeBehaviour final : public engine::Behaviour {
  public:
    static constexpr std::int32_t kChainStep = 25;
    static constexpr float kShakeSeconds = 0.35F;
    static constexpr float kShakeReach = 0.07F;  // world units
    static constexpr float kFlashSeconds = 0.25F;
    static constexpr float kFlashAlpha = 0.22F;

    // flash: a full-screen image on the canvas, shown only while it flashes.
    ChainShakeBehaviour(Contexts& contexts, const engine::Screen& screen, engine::Image& flash);

    void Update() override;

    [[nodiscard]] bool shaking() const { return left_ > 0.0F; }

  private:
    void Start();
    void Settle();

    Contexts& contexts_;
    const engine::Screen& screen_;
    engine::Image& flash_;
    std::int32_t stepsSeen_ = 0;
    float left_ = 0.0F;
};
