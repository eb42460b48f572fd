#include "app/RandomDrops.h"

namespace {

// mt19937's output is fixed by the standard, the distributions are not: map it ourselves.
float Uniform(std::mt19937& random, float low, float high) {
    constexpr double kRange = 4294967296.0;  // 2^32
    const double unit = static_cast<double>(random()) / kRange;
    return low + static_cast<float>(unit * static_cast<double>(high - low));
}

}  // namespace

std::optional<glm::vec3> RandomDrops::Choose(std::int64_t /*frame*/) {
    const BoardProbe::Area area = board_.DropArea();
    const float x = Uniform(random_, -area.halfWidth, area.halfWidth);
    const float z = Uniform(random_, area.nearZ, area.farZ);
    return glm::vec3(x, 0.0F, z);
}
