#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/IKeyValueStore.h"
#include "engine/services/Random.h"
#include "persistence/IncrementalButtonType.h"

// The player's progress between runs, read from and written to the key-value store.
// Plain values are read from the store on every call; the three list-valued keys are
// decoded once into process-wide caches. Every write saves the store at once.
// Main thread only.
//
// The counts and levels are never below 0 (incremental levels never below 1) and the
// level number never above MaxLevelNo: a stored value outside its range, which the
// game never writes, reads as the nearest value inside it, and a value written is
// held inside it too.
class Registry {
  public:
    static constexpr std::string_view CoinCountKey = "CoinCountKey";
    static constexpr std::string_view LevelNoKey = "LevelNoKey";
    static constexpr std::string_view MultiplierLevelKey = "MultiplierLevelKey";
    static constexpr std::string_view BallCountLevelKey = "BallCountLevelKey";
    static constexpr std::string_view PopSizeLevelKey = "PopSizeLevelKey";
    static constexpr std::string_view PopTimeLevelKey = "PopTimeLevelKey";
    static constexpr std::string_view AddedBallCountKey = "AddedBallCountKey";
    static constexpr std::string_view MergeSlotsKey = "MergeSlotsKey";
    static constexpr std::string_view RandomLevelsKey = "RandomLevelsKey";
    static constexpr std::string_view IncrementalButtonLevelKey = "IncrementalButtonLevelKey";
    static constexpr std::string_view GameTutorialKey = "GameTutorialKey";
    static constexpr std::string_view AddTutorialKey = "AddTutorialKey";
    static constexpr std::string_view UpgradeTutorialKey = "UpgradeTutorialKey";
    static constexpr std::string_view MergeTutorialKey = "MergeTutorialKey";
    static constexpr std::string_view SoundKey = "SoundKey";
    static constexpr std::string_view VibrationKey = "VibrationKey";
    static constexpr std::string_view ScreenShakeKey = "ScreenShakeKey";
    static constexpr std::string_view ScreenShotIndexKey = "ScreenShotIndexKey";
    static constexpr std::string_view StageNoKey = "StageNoKey";
    static constexpr std::string_view HighScoreKey = "HighScore";

    static constexpr std::string_view DefaultMergeSlots = "-2,0,-2,-1,-1,-1,-1,-1";
    static constexpr std::string_view DefaultIncrementalLevels = "1,1,1,1";
    static constexpr int MergeSlotCount = 8;
    // Stored merge-slot values below the merge levels (0 or more).
    static constexpr std::int32_t LockedSlot = -2;
    static constexpr std::int32_t EmptySlot = -1;
    static constexpr int IncrementalButtonCount = 4;
    // The highest level number kept, so that the level shown (LevelNo + 1) fits too.
    static constexpr std::int32_t MaxLevelNo = std::numeric_limits<std::int32_t>::max() - 1;

    Registry() = delete;

    // Makes `store` the backing store (it must outlive its use) and drops the caches,
    // which belonged to the previous store.
    static void UseStore(engine::IKeyValueStore& store);
    // Makes the game's seeded service (which must outlive its use) the source of the
    // random level order; until then a generator seeded with 0 serves.
    static void UseRandom(engine::Random& random);
    // When store is the backing store: forgets it and the random service given with it
    // (a generator freshly seeded with 0 serves again) and drops the caches. The world that
    // owns them calls this before they go; another store in use is left alone.
    static void Forget(const engine::IKeyValueStore& store);
    // Forgets the three decoded lists; the next list operation reads the store again.
    static void DropCaches();

    // The coins the player holds (0 when none are stored).
    [[nodiscard]] static std::int32_t CoinCount();
    static void CoinCount(std::int32_t value);
    // The zero-based number of the level to play (0 when none is stored).
    [[nodiscard]] static std::int32_t LevelNo();
    static void LevelNo(std::int32_t value);
    // The four upgrade levels, each 0 when none is stored.
    [[nodiscard]] static std::int32_t MultiplierLevel();
    static void MultiplierLevel(std::int32_t value);
    [[nodiscard]] static std::int32_t BallCountLevel();
    static void BallCountLevel(std::int32_t value);
    [[nodiscard]] static std::int32_t PopSizeLevel();
    static void PopSizeLevel(std::int32_t value);
    [[nodiscard]] static std::int32_t PopTimeLevel();
    static void PopTimeLevel(std::int32_t value);
    // Balls bought on top of the level's own (0 when none are stored).
    [[nodiscard]] static std::int32_t AddedBallCount();
    static void AddedBallCount(std::int32_t value);
    // Screenshot batches taken so far (0 when none is stored).
    [[nodiscard]] static std::int32_t ScreenshotIndex();
    static void ScreenshotIndex(std::int32_t value);
    // The stored stage number (0 when none is stored).
    [[nodiscard]] static std::int32_t StageNo();
    static void StageNo(std::int32_t value);
    // The best score (-1 when none is stored).
    [[nodiscard]] static std::int32_t HighScore();
    static void HighScore(std::int32_t value);

    // Flags read true for any stored value above 0 and are written as 1 or 0; with
    // none stored the tutorials read false.
    [[nodiscard]] static bool GameTutorial();
    static void GameTutorial(bool value);
    [[nodiscard]] static bool AddTutorial();
    static void AddTutorial(bool value);
    [[nodiscard]] static bool UpgradeTutorial();
    static void UpgradeTutorial(bool value);
    [[nodiscard]] static bool MergeTutorial();
    static void MergeTutorial(bool value);
    // The player's sound switch (on when none is stored).
    [[nodiscard]] static bool SoundOn();
    static void SoundOn(bool value);
    // Called with the value after each write of SoundOn, so the sound output can
    // follow the switch at once. One watcher at a time; an empty one stops watching.
    static void WatchSoundOn(std::function<void(bool on)> watcher);
    // The player's vibration switch (on when none is stored).
    [[nodiscard]] static bool VibrationOn();
    static void VibrationOn(bool value);
    // Whether a long chain shakes and flashes the screen.
    [[nodiscard]] static bool ScreenShakeOn();
    static void ScreenShakeOn(bool value);

    // The raw stored texts (the default when absent); writing bypasses the caches.
    [[nodiscard]] static std::string MergeSlotsString();
    static void MergeSlotsString(std::string_view value);
    // The random replay order: comma-separated level indexes, the next one first.
    [[nodiscard]] static std::string RandomisedLevels();
    static void RandomisedLevels(std::string_view value);
    // Four comma-separated incremental button levels.
    [[nodiscard]] static std::string IncrementalLevelsString();
    static void IncrementalLevelsString(std::string_view value);

    // Slot 0..7: -2 locked, -1 empty, 0 or more the merge level of its pop. A stored
    // text that is not eight such values reads as the default.
    [[nodiscard]] static std::int32_t GetMergeSlotLevel(int slot);
    // Sets slot 0..7 and rewrites the stored text from the cache.
    static void SetMergeSlotLevel(int slot, std::int32_t value);

    // The level index to replay now, for a level set of `levelCount` levels (>= 1)
    // replayed from the one-based `randomStartLevel` (>= 1): the head of the stored random
    // order, generated and stored when none is. A stored order with an index outside the
    // set is discarded and a fresh one generated.
    [[nodiscard]] static std::int32_t GetRandomLevel(std::int32_t levelCount, std::int32_t randomStartLevel);
    // Room for the random order of a set of this many levels, made before play so
    // that drawing it, when the set's own order has run out, allocates nothing.
    static void ReserveRandomLevels(std::int32_t levelCount);
    // Drops the head of the cached order and rewrites the stored text; nothing when
    // no order is cached.
    static void RemoveOneRandomLevel();

    // Level of an incremental button; a stored text without four values reads as the default.
    [[nodiscard]] static std::int32_t GetIncrementalLevel(IncrementalButtonType type);
    // Sets one button's level and rewrites the stored text from the cache.
    static void SetIncrementalLevel(IncrementalButtonType type, std::int32_t level);

  private:
    [[nodiscard]] static engine::IKeyValueStore& Store();
    // A stored integer is held within least..most (its default is inside).
    [[nodiscard]] static std::int32_t ReadInt(std::string_view key, std::int32_t fallback,
                                              std::int32_t least = std::numeric_limits<std::int32_t>::min(),
                                              std::int32_t most = std::numeric_limits<std::int32_t>::max());
    static void WriteInt(std::string_view key, std::int32_t value,
                         std::int32_t least = std::numeric_limits<std::int32_t>::min(),
                         std::int32_t most = std::numeric_limits<std::int32_t>::max());
    [[nodiscard]] static bool ReadFlag(std::string_view key, bool fallback);
    [[nodiscard]] static std::string ReadText(std::string_view key, std::string_view fallback);
    static void WriteText(std::string_view key, std::string_view value);
    static void LoadMergeSlots();
    static void LoadIncrementalLevels();

    static std::vector<std::int32_t> MergeSlots;
    static std::vector<std::int32_t> RandomLevels;
    static std::optional<std::array<std::int32_t, IncrementalButtonCount>> IncrementalButtonLevels;
};
