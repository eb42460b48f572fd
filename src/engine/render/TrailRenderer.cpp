#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Closer points add nothing to the curve and would push older ones out early.
constexpr float kMinSpacing = 0.02F;
}  // namespace

const TrailRenderer::Sample& TrailRenderer::sample(std::size_t newest_first) const {
    return samples_[(newest_ + kCapacity - newest_first % kCapacity) % kCapacity];
}

void TrailRenderer::LateUpdate() {
    const glm::vec3 position = transform().position();
    const float now = time().time();
    if (count_ > 0 && glm::distance(samples_[newest_].position, position) < kMinSpacing) {
        return;
    }
    newest_ = (newest_ + 1) % kCapacity;
    samples_[newest_] = {position, now};
    if (count_ < kCapacity) {
        ++count_;
    }
}

}  // namespace engine
