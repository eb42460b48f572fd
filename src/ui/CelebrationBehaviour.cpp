/*
 * Plays a timed show that OnEnable restarts and Update carries on until its time is up. The single
 * clock elapsed_ drives both the counted number and the confetti. Place works out each piece's
 * pose afresh from that clock and the piece's index, so no piece has state of its own.
 */
#include "ui/CelebrationBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"

namespace {

// A spread-out number in 0..1 for a piece and a salt: the shower's fixed pattern.
float Spread(std::size_t piece, std::uint32_t salt) {
    // Unsigned arithmetic wraps, so the mixing is well defined for any input. The same piece and
    // salt must give the same number every frame, or pieces would jump about as Place recomputes
    // them.
    std::uint32_t x = static_cast<std::uint32_t>(piece) * 0x9E3779B1U + salt * 0x85EBCA77U;
    x ^= x >> 15U;
    x *= 0x2C1B3C6DU;
    x ^= x >> 13U;
    return static_cast<float>(x & 0xFFFFU) / 65535.0F;
}

constexpr float kAbove = 60.0F;  // canvas units above the top where a piece starts

}  // namespace

CelebrationBehaviour::CelebrationBehaviour(Contexts& contexts, const Pieces& pieces, engine::Text& earning)
    : contexts_(contexts), pieces_(pieces), earning_(earning) {}

void CelebrationBehaviour::OnEnable() {
    DataContext& data = contexts_.data();
    target_ = data.hasEarningEntity() ? data.earningEntity().Value : 0;
    elapsed_ = 0.0F;
    const auto* own = sceneObject().GetBehaviour<engine::RectTransform>();
    const glm::vec2 size = own != nullptr ? own->canvasRect().size() : glm::vec2(1080.0F, 1920.0F);
    // The margin counts at both ends: on a 1920 high canvas the fall is 2040, taking a full-speed
    // piece from 60 above the top to 60 below the bottom.
    fall_ = size.y + 2.0F * kAbove;
    width_ = size.x;
    earning_.text("0");
    // At time zero no piece is past its delay, so this hides whatever an earlier opening left
    // showing.
    Place();
}

void CelebrationBehaviour::Update() {
    // Tested before the clock advances, so the frame that crosses the end still runs and hides the
    // last pieces.
    if (elapsed_ > kShowerSeconds) {
        return;
    }
    elapsed_ += time().deltaTime();
    // Counting fast at first and settling on the value.
    const float counted = std::min(elapsed_ / kCountSeconds, 1.0F);
    // Halfway through the time, three quarters are counted: a target of 200 shows 150 after 0.4 s.
    const float eased = 1.0F - (1.0F - counted) * (1.0F - counted);
    earning_.text(std::to_string(static_cast<std::int32_t>(std::lround(static_cast<float>(target_) * eased))));
    Place();
}

void CelebrationBehaviour::Place() {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        engine::RectTransform& piece = *pieces_[i];
        const float delay = 0.6F * Spread(i, 1);
        // Start delays reach 0.6 s and each fall takes the remaining 2 s, so even the latest piece
        // is done at 2.6 s.
        const float falling = std::max(elapsed_ - delay, 0.0F) / (kShowerSeconds - 0.6F);
        const bool shown = elapsed_ > delay && falling < 1.0F;
        piece.sceneObject().SetActive(shown);
        if (!shown) {
            continue;
        }
        const float x = (Spread(i, 2) - 0.5F) * width_;
        const float sway = 40.0F * std::sin(6.0F * falling + 6.3F * Spread(i, 3));
        piece.anchoredPosition({x + sway, kAbove - falling * fall_ * (0.8F + 0.2F * Spread(i, 4))});
        // Turning over as it falls: seen edge-on now and then.
        piece.localScale({std::cos(9.0F * falling + 6.3F * Spread(i, 5)), 1.0F});
    }
}
