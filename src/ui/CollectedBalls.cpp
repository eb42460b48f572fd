/*
 * Takes a snapshot of the collected count and the level's target, and turns it into a bar fraction
 * or a label.
 */
#include "ui/CollectedBalls.h"

#include <algorithm>

#include "config/GameFormulas.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

CollectedBalls CollectedBalls::Now(Contexts& contexts) {
    const IGameConfig& config = *contexts.config().gameConfig().value;
    // Reads the count and the configuration unchecked, so both must exist before the call.
    return {contexts.data().collectedBallCount().Value,
            GameFormulas::TargetBallCount(GameFormulas::BallCount(config, Registry::BallCountLevel()))};
}

float CollectedBalls::Fraction() const {
    return target > 0 ? std::clamp(static_cast<float>(got) / static_cast<float>(target), 0.0F, 1.0F) : 0.0F;
}

std::string CollectedBalls::Text() const {
    std::string text = std::to_string(got);
    text += '/';
    text += std::to_string(target);
    return text;
}
