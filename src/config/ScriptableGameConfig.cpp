/*
 * Checks once, at construction, that the price list has an entry, so the price lookup can clamp
 * its index without an empty case.
 */
#include "config/ScriptableGameConfig.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Contract.h"

ScriptableGameConfig::ScriptableGameConfig(GameConfigData data) : data_(std::move(data)) {
    PC_ASSERT(!data_.nextLevelPrices.empty(), "there is a price for the next level");
}

std::int32_t ScriptableGameConfig::GetNextLevelPrice(std::int32_t level) const {
    const auto last = static_cast<std::int32_t>(data_.nextLevelPrices.size()) - 1;
    // With four prices, level 6 gives the last price, index 3, and level -1 the first.
    return data_.nextLevelPrices[static_cast<std::size_t>(std::clamp(level, 0, last))];
}
