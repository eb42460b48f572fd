#include "level/pieces/BandChevrons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

constexpr glm::vec4 kFastColour{1.0F, 0.96F, 0.78F, 1.0F};
constexpr glm::vec4 kSlowColour{0.72F, 0.88F, 1.0F, 1.0F};
// World units a second: a fast band's run a ball can follow, a slow band's a crawl.
constexpr float kFastSpeed = 1.4F;
constexpr float kSlowSpeed = 0.3F;
constexpr float kAcross = 0.5F;   // of the band's width
constexpr float kLength = 0.42F;  // of a chevron's width
constexpr float kGap = 1.6F;      // chevron widths from one to the next
constexpr float kHeight = 0.004F;
// Just above the band's own look.
constexpr float kLift = 0.024F;

}  // namespace

void BandChevrons::Fit(glm::vec3 bandScale, bool fast) {
    bandScale_ = glm::max(glm::abs(bandScale), glm::vec3(1e-4F));
    alongX_ = bandScale_.x > bandScale_.z;
    const float length = alongX_ ? bandScale_.x : bandScale_.z;
    const float width = alongX_ ? bandScale_.z : bandScale_.x;
    size_ = std::min(width * kAcross, length * 0.5F);
    spacing_ = std::max(size_ * kGap, length / static_cast<float>(kMostChevrons));
    count_ = std::clamp(static_cast<std::size_t>(length / spacing_), std::size_t{1}, kMostChevrons);
    spacing_ = length / static_cast<float>(count_);
    speed_ = fast ? kFastSpeed : kSlowSpeed;
    for (std::size_t i = 0; i < chevrons_.size(); ++i) {
        engine::MeshRenderer& chevron = *chevrons_[i];
        chevron.color(fast ? kFastColour : kSlowColour);
        chevron.sceneObject().SetActive(i < count_);
        // Pointing along the band's length: +z as made, or turned to +x.
        chevron.transform().localEulerAngles({0.0F, alongX_ ? 90.0F : 0.0F, 0.0F});
    }
    Place();
}

void BandChevrons::Update() {
    travelled_ = std::fmod(travelled_ + time().deltaTime() * speed_, spacing_);
    Place();
}

void BandChevrons::Place() {
    const float length = spacing_ * static_cast<float>(count_);
    const float half = length * 0.5F;
    // The row's first chevron starts half a gap from the near end, like the rest.
    for (std::size_t i = 0; i < count_; ++i) {
        const float at = std::fmod(travelled_ + spacing_ * (static_cast<float>(i) + 0.5F), length) - half;
        // Full size in the middle, none at the ends.
        const float grown = std::clamp((half - std::abs(at)) / (spacing_ * 0.5F), 0.0F, 1.0F);
        const glm::vec3 world_size(size_ * grown, kHeight, size_ * kLength * grown);
        engine::Transform& placement = chevrons_[i]->transform();
        const glm::vec3 lifted(0.0F, kLift / bandScale_.y, 0.0F);
        if (alongX_) {
            // Turned a quarter: its own x runs along the band's z.
            placement.localPosition(lifted + glm::vec3(at / bandScale_.x, 0.0F, 0.0F));
            placement.localScale(world_size / glm::vec3(bandScale_.z, bandScale_.y, bandScale_.x));
        } else {
            placement.localPosition(lifted + glm::vec3(0.0F, 0.0F, at / bandScale_.z));
            placement.localScale(world_size / bandScale_);
        }
    }
}
