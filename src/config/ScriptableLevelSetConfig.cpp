/*
 * Owns the levels and picks one for any level number, including numbers past the end of the list.
 * The constructor and the replacing setter share one path, so the ownership list and the pointer
 * view handed to readers are filled together.
 */
#include "config/ScriptableLevelSetConfig.h"

#include <utility>

#include "engine/platform/Contract.h"
#include "persistence/Registry.h"

ScriptableLevelSetConfig::ScriptableLevelSetConfig(std::vector<std::unique_ptr<ScriptableLevelConfig>> levels,
                                                   std::int32_t randomStartLevel)
    : randomStartLevel_(randomStartLevel) {
    PC_ASSERT(randomStartLevel_ >= 1, "levels count from 1");
    LevelConfigs(std::move(levels));
}

void ScriptableLevelSetConfig::LevelConfigs(std::vector<std::unique_ptr<ScriptableLevelConfig>> levels) {
    PC_ASSERT(!levels.empty(), "a level set has a level");
    levels_ = std::move(levels);
    // The old pointers refer to levels just destroyed by the assignment above, so the view must be
    // rebuilt whenever levels_ changes.
    view_.clear();
    for (const auto& level : levels_) {
        PC_ASSERT(level != nullptr, "a level set holds levels, not gaps");
        view_.push_back(level.get());
    }
}

ScriptableLevelConfig& ScriptableLevelSetConfig::Level(std::size_t index) {
    PC_ASSERT(index < levels_.size(), "one of the set's levels");
    return *levels_[index];
}

const ILevelConfig& ScriptableLevelSetConfig::GetLevelConfig(std::int32_t levelNo) const {
    const auto count = static_cast<std::int32_t>(view_.size());
    // Negative numbers are never stored by the game; treat them as the first level rather
    // than index before the list.
    if (levelNo < 0) {
        return *view_.front();
    }
    if (levelNo < count) {
        return *view_[static_cast<std::size_t>(levelNo)];
    }
    // Past the end, a set of five or more asks the registry for a level, and its answer must be a
    // valid index from 0 to count - 1.
    if (count >= 5) {
        return *view_[static_cast<std::size_t>(Registry::GetRandomLevel(count, randomStartLevel_))];
    }
    // Smaller sets repeat in order: with 3 levels, number 7 gives index 1.
    return *view_[static_cast<std::size_t>(levelNo % count)];
}
