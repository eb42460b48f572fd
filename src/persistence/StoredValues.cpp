/*
 * Ties the names of stored values to their store keys and Registry accessors in one constant
 * table. Integer, Flag and Text build its rows, All exposes the whole table and Find searches it
 * by name. The rows hold function pointers rather than values, so reading or writing through an
 * entry is a plain Registry call, with the range limits applied there.
 */
#include "persistence/StoredValues.h"

#include <algorithm>
#include <array>

#include "persistence/Registry.h"

namespace {

using Entry = StoredValues::Entry;
using Kind = StoredValues::Kind;

// The parameter types choose the overload: Registry gives getter and setter one name, so
// &Registry::CoinCount becomes the reader or the writer according to the pointer type it
// initialises.
constexpr Entry Integer(std::string_view name, std::string_view key, std::int32_t (*read)(),
                        void (*write)(std::int32_t)) {
    // The flag and text pointers keep their nullptr defaults, so a caller must check kind before
    // calling through an entry.
    return {name, key, Kind::Integer, read, write};
}
constexpr Entry Flag(std::string_view name, std::string_view key, bool (*read)(), void (*write)(bool)) {
    // Initialisation follows the field order of Entry; the two nulls skip the integer pair.
    return {name, key, Kind::Flag, nullptr, nullptr, read, write};
}
constexpr Entry Text(std::string_view name, std::string_view key, std::string (*read)(),
                     void (*write)(std::string_view)) {
    // Four nulls skip the integer and flag pairs.
    return {name, key, Kind::Text, nullptr, nullptr, nullptr, nullptr, read, write};
}

// Row order is the order All reports, and names must stay unique because Find stops at the first
// match. Writing a Text row changes the stored text but not a list Registry has already decoded.
const std::array kEntries{
    Integer("CoinCount", Registry::CoinCountKey, &Registry::CoinCount, &Registry::CoinCount),
    Integer("LevelNo", Registry::LevelNoKey, &Registry::LevelNo, &Registry::LevelNo),
    Integer("StageNo", Registry::StageNoKey, &Registry::StageNo, &Registry::StageNo),
    Integer("HighScore", Registry::HighScoreKey, &Registry::HighScore, &Registry::HighScore),
    Integer("MultiplierLevel", Registry::MultiplierLevelKey, &Registry::MultiplierLevel,
            &Registry::MultiplierLevel),
    Integer("BallCountLevel", Registry::BallCountLevelKey, &Registry::BallCountLevel,
            &Registry::BallCountLevel),
    Integer("PopSizeLevel", Registry::PopSizeLevelKey, &Registry::PopSizeLevel, &Registry::PopSizeLevel),
    Integer("PopTimeLevel", Registry::PopTimeLevelKey, &Registry::PopTimeLevel, &Registry::PopTimeLevel),
    Integer("AddedBallCount", Registry::AddedBallCountKey, &Registry::AddedBallCount,
            &Registry::AddedBallCount),
    Integer("ScreenshotIndex", Registry::ScreenShotIndexKey, &Registry::ScreenshotIndex,
            &Registry::ScreenshotIndex),
    Text("MergeSlots", Registry::MergeSlotsKey, &Registry::MergeSlotsString, &Registry::MergeSlotsString),
    Text("RandomLevels", Registry::RandomLevelsKey, &Registry::RandomisedLevels, &Registry::RandomisedLevels),
    Text("IncrementalLevels", Registry::IncrementalButtonLevelKey, &Registry::IncrementalLevelsString,
         &Registry::IncrementalLevelsString),
    Flag("GameTutorial", Registry::GameTutorialKey, &Registry::GameTutorial, &Registry::GameTutorial),
    Flag("AddTutorial", Registry::AddTutorialKey, &Registry::AddTutorial, &Registry::AddTutorial),
    Flag("UpgradeTutorial", Registry::UpgradeTutorialKey, &Registry::UpgradeTutorial,
         &Registry::UpgradeTutorial),
    Flag("MergeTutorial", Registry::MergeTutorialKey, &Registry::MergeTutorial, &Registry::MergeTutorial),
    Flag("SoundOn", Registry::SoundKey, &Registry::SoundOn, &Registry::SoundOn),
    Flag("VibrationOn", Registry::VibrationKey, &Registry::VibrationOn, &Registry::VibrationOn),
    Flag("ScreenShakeOn", Registry::ScreenShakeKey, &Registry::ScreenShakeOn, &Registry::ScreenShakeOn),
};

}  // namespace

std::span<const Entry> StoredValues::All() {
    return kEntries;
}

const Entry* StoredValues::Find(std::string_view name) {
    const auto* found = std::find_if(kEntries.begin(), kEntries.end(),
                                     [name](const Entry& entry) { return entry.name == name; });
    // The end position is no entry, so it becomes nullptr; a found pointer refers into the static
    // table and stays valid.
    return found == kEntries.end() ? nullptr : found;
}
