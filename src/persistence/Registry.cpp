/*
 * Keeps the player's progress, settings and level order in a key-value store that UseStore must
 * supply before anything is read. Single numbers and flags go to the store on each call, clamped
 * on the way in and out. The merge slots, the level order and the button levels are stored as
 * comma-separated text: they are parsed on first use, kept in static lists, and written back whole
 * after a change. DropCaches empties those lists when the store changes, so values of one store
 * never carry over into another. The state is shared by the whole process and has no locking.
 */
#include "persistence/Registry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Contract.h"

namespace {

// Not owned: the store must outlive its use here, and Forget lets go of it.
engine::IKeyValueStore* active_store = nullptr;

// Serves the draws until UseRandom names another source, so active_random is never null.
engine::Random fallback_random{0};
engine::Random* active_random = &fallback_random;

// A single slot: a later watcher replaces the earlier one, and an empty function ends the calls.
std::function<void(bool)> sound_watcher;

// Decimal integers separated by commas, empty entries skipped; nothing when any entry
// is not a whole decimal integer (spaces around it allowed).
std::optional<std::vector<std::int32_t>> ParseList(std::string_view text) {
    std::vector<std::int32_t> values;
    while (!text.empty()) {
        // The text "4, ,7," gives 4 and 7: the blank entry is skipped and the last comma leaves
        // nothing to read. The text "4,x" gives no list at all, not a list of one.
        const auto comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto first = entry.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) {
            continue;
        }
        entry = entry.substr(first, entry.find_last_not_of(" \t\r\n") - first + 1);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // The end must be reached as well, or "12abc" would pass as 12. A number too large for 32
        // bits comes back as an error and rejects the whole text.
        if (error != std::errc{} || end != entry.data() + entry.size()) {
            return std::nullopt;
        }
        values.push_back(value);
    }
    return values;
}

// The stored text of the last list joined, which keeps its room from list to list.
std::string joined;
// The levels still to draw from while a random order is drawn.
std::vector<std::int32_t> candidates;

// The list as stored: storing the tray or the level order again allocates
// nothing. Valid until the next Join.
std::string_view Join(const auto& values, bool trailing_comma) {
    // Clearing keeps the string's capacity, which is what spares later calls the allocation.
    joined.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion always
        // fits.
        std::array<char, 12> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), values[i]);
        joined.append(digits.data(), written.ptr);
        if (trailing_comma || i + 1 < values.size()) {
            joined += ',';
        }
    }
    return joined;
}

}  // namespace

// Copies of the stored lists. An empty vector or an unset optional means not read yet, and the
// next getter that needs it loads it.
std::vector<std::int32_t> Registry::MergeSlots;
std::vector<std::int32_t> Registry::RandomLevels;
std::optional<std::array<std::int32_t, Registry::IncrementalButtonCount>> Registry::IncrementalButtonLevels;

void Registry::UseStore(engine::IKeyValueStore& store) {
    active_store = &store;
    // The cached lists mirror the previous store, and a later write would copy them into the new
    // one.
    DropCaches();
}

void Registry::UseRandom(engine::Random& random) {
    active_random = &random;
}

void Registry::Forget(const engine::IKeyValueStore& store) {
    // A store that has already been replaced may be forgotten late without disturbing the one now
    // in use.
    if (active_store != &store) {
        return;
    }
    active_store = nullptr;
    // Fresh, as if the process had just started: nothing of the old world's draws is left.
    fallback_random.Reseed(0);
    active_random = &fallback_random;
    DropCaches();
}

void Registry::DropCaches() {
    MergeSlots.clear();
    RandomLevels.clear();
    IncrementalButtonLevels.reset();
}

engine::IKeyValueStore& Registry::Store() {
    PC_ASSERT(active_store != nullptr, "Registry::UseStore must be called before the store is used");
    return *active_store;
}

std::int32_t Registry::ReadInt(std::string_view key, std::int32_t fallback, std::int32_t least,
                               std::int32_t most) {
    // The clamp covers the stored value and the fallback alike, so a coin count stored as -5 reads
    // as 0.
    return std::clamp(Store().GetInt(key).value_or(fallback), least, most);
}

void Registry::WriteInt(std::string_view key, std::int32_t value, std::int32_t least, std::int32_t most) {
    Store().SetInt(key, std::clamp(value, least, most));
    // Every write is saved at once, so setting several values saves several times.
    Store().Save();
}

bool Registry::ReadFlag(std::string_view key, bool fallback) {
    // Flags are stored as 1 or 0, but any positive number reads as true.
    return ReadInt(key, fallback ? 1 : 0) > 0;
}

std::string Registry::ReadText(std::string_view key, std::string_view fallback) {
    return Store().GetString(key).value_or(std::string(fallback));
}

void Registry::WriteText(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Store().Save();
}

std::int32_t Registry::CoinCount() {
    return ReadInt(CoinCountKey, 0, 0);
}
void Registry::CoinCount(std::int32_t value) {
    WriteInt(CoinCountKey, value, 0);
}
std::int32_t Registry::LevelNo() {
    // The same bounds apply to reading and writing, so a level number beyond MaxLevelNo is cut
    // down to it even if it is already in the store.
    return ReadInt(LevelNoKey, 0, 0, MaxLevelNo);
}
void Registry::LevelNo(std::int32_t value) {
    WriteInt(LevelNoKey, value, 0, MaxLevelNo);
}
std::int32_t Registry::MultiplierLevel() {
    return ReadInt(MultiplierLevelKey, 0, 0);
}
void Registry::MultiplierLevel(std::int32_t value) {
    WriteInt(MultiplierLevelKey, value, 0);
}
std::int32_t Registry::BallCountLevel() {
    return ReadInt(BallCountLevelKey, 0, 0);
}
void Registry::BallCountLevel(std::int32_t value) {
    WriteInt(BallCountLevelKey, value, 0);
}
std::int32_t Registry::PopSizeLevel() {
    return ReadInt(PopSizeLevelKey, 0, 0);
}
void Registry::PopSizeLevel(std::int32_t value) {
    WriteInt(PopSizeLevelKey, value, 0);
}
std::int32_t Registry::PopTimeLevel() {
    return ReadInt(PopTimeLevelKey, 0, 0);
}
void Registry::PopTimeLevel(std::int32_t value) {
    WriteInt(PopTimeLevelKey, value, 0);
}
std::int32_t Registry::AddedBallCount() {
    return ReadInt(AddedBallCountKey, 0, 0);
}
void Registry::AddedBallCount(std::int32_t value) {
    WriteInt(AddedBallCountKey, value, 0);
}
std::int32_t Registry::ScreenshotIndex() {
    return ReadInt(ScreenShotIndexKey, 0, 0);
}
void Registry::ScreenshotIndex(std::int32_t value) {
    WriteInt(ScreenShotIndexKey, value, 0);
}
std::int32_t Registry::StageNo() {
    return ReadInt(StageNoKey, 0);
}
void Registry::StageNo(std::int32_t value) {
    WriteInt(StageNoKey, value);
}
std::int32_t Registry::HighScore() {
    return ReadInt(HighScoreKey, -1);
}
void Registry::HighScore(std::int32_t value) {
    WriteInt(HighScoreKey, value);
}

// The tutorial flags start as false, while the sound, vibration and shake settings further down
// start as true when nothing is stored.
bool Registry::GameTutorial() {
    return ReadFlag(GameTutorialKey, false);
}
void Registry::GameTutorial(bool value) {
    WriteInt(GameTutorialKey, value ? 1 : 0);
}
bool Registry::AddTutorial() {
    return ReadFlag(AddTutorialKey, false);
}
void Registry::AddTutorial(bool value) {
    WriteInt(AddTutorialKey, value ? 1 : 0);
}
bool Registry::UpgradeTutorial() {
    return ReadFlag(UpgradeTutorialKey, false);
}
void Registry::UpgradeTutorial(bool value) {
    WriteInt(UpgradeTutorialKey, value ? 1 : 0);
}
bool Registry::MergeTutorial() {
    return ReadFlag(MergeTutorialKey, false);
}
void Registry::MergeTutorial(bool value) {
    WriteInt(MergeTutorialKey, value ? 1 : 0);
}
bool Registry::SoundOn() {
    return ReadFlag(SoundKey, true);
}
void Registry::SoundOn(bool value) {
    WriteInt(SoundKey, value ? 1 : 0);
    // Called after the value is stored, so a watcher that reads SoundOn() sees the new setting. It
    // is told of every write, even one that changes nothing.
    if (sound_watcher) {
        sound_watcher(value);
    }
}
void Registry::WatchSoundOn(std::function<void(bool on)> watcher) {
    // Registering does not report the current setting; the first call comes with the next write.
    sound_watcher = std::move(watcher);
}
bool Registry::VibrationOn() {
    return ReadFlag(VibrationKey, true);
}
void Registry::VibrationOn(bool value) {
    WriteInt(VibrationKey, value ? 1 : 0);
}
bool Registry::ScreenShakeOn() {
    return ReadFlag(ScreenShakeKey, true);
}
void Registry::ScreenShakeOn(bool value) {
    WriteInt(ScreenShakeKey, value ? 1 : 0);
}

// The text accessors from here on go straight to the store and neither read nor refresh the cached
// lists.
std::string Registry::MergeSlotsString() {
    return ReadText(MergeSlotsKey, DefaultMergeSlots);
}
void Registry::MergeSlotsString(std::string_view value) {
    WriteText(MergeSlotsKey, value);
}
std::string Registry::RandomisedLevels() {
    return ReadText(RandomLevelsKey, "");
}
void Registry::RandomisedLevels(std::string_view value) {
    WriteText(RandomLevelsKey, value);
}
std::string Registry::IncrementalLevelsString() {
    return ReadText(IncrementalButtonLevelKey, DefaultIncrementalLevels);
}
void Registry::IncrementalLevelsString(std::string_view value) {
    WriteText(IncrementalButtonLevelKey, value);
}

void Registry::LoadMergeSlots() {
    if (!MergeSlots.empty()) {
        return;
    }
    auto slots = ParseList(MergeSlotsString());
    // The text must parse, hold exactly one number per slot and have none below -2; one bad entry
    // discards the whole tray.
    const bool usable =
        slots && slots->size() == MergeSlotCount &&
        std::all_of(slots->begin(), slots->end(), [](std::int32_t value) { return value >= -2; });
    // A text the game never writes would index past the slots or mean nothing: start
    // from the default, which the next slot write stores.
    MergeSlots = usable ? std::move(*slots) : *ParseList(DefaultMergeSlots);
}

std::int32_t Registry::GetMergeSlotLevel(int slot) {
    PC_ASSERT(slot >= 0 && slot < MergeSlotCount, "a merge slot of the tray");
    LoadMergeSlots();
    return MergeSlots[static_cast<std::size_t>(slot)];
}

void Registry::SetMergeSlotLevel(int slot, std::int32_t value) {
    PC_ASSERT(slot >= 0 && slot < MergeSlotCount, "a merge slot of the tray");
    // The whole tray is written below, so the other slots must be loaded first to keep their
    // values.
    LoadMergeSlots();
    MergeSlots[static_cast<std::size_t>(slot)] = value;
    // The comma after the last slot is harmless on reading, because ParseList skips empty entries.
    WriteText(MergeSlotsKey, Join(MergeSlots, true));
}

// Makes room ahead of time so that drawing and storing an order of this many levels need not grow
// these buffers. The text buffer is sized for the longer of the order and the tray, and a negative
// count is taken as 0.
void Registry::ReserveRandomLevels(std::int32_t levelCount) {
    const auto count = static_cast<std::size_t>(std::max(levelCount, 0));
    // A level number, a comma.
    constexpr std::size_t kCharactersPerLevel = 12;
    RandomLevels.reserve(count);
    candidates.reserve(count);
    joined.reserve(std::max(count, static_cast<std::size_t>(MergeSlotCount)) * kCharactersPerLevel);
}

// Answers the zero-based index at the head of the order without removing it, so repeated calls
// give the same level until RemoveOneRandomLevel moves on. The order comes from the cache, else
// from the stored text, else from a new draw that is stored at once.
std::int32_t Registry::GetRandomLevel(std::int32_t levelCount, std::int32_t randomStartLevel) {
    PC_ASSERT(levelCount >= 1 && randomStartLevel >= 1, "levels count from 1");
    if (!RandomLevels.empty()) {
        return RandomLevels.front();
    }
    const auto stored = ParseList(RandomisedLevels());
    // An index at or past levelCount, as an order stored for a longer list of levels may hold,
    // makes the whole order unusable and leads to a new draw.
    const bool usable = stored && !stored->empty() &&
                        std::all_of(stored->begin(), stored->end(),
                                    [&](std::int32_t index) { return index >= 0 && index < levelCount; });
    if (usable) {
        RandomLevels = *stored;
        return RandomLevels.front();
    }
    candidates.clear();
    // Level numbers count from 1 and indices from 0. With 10 levels and a start of 4 the
    // candidates are 3 to 8, and index 9 is added after the draw. A start at or past the last
    // level leaves no candidates, so the order is the last level alone.
    for (std::int32_t index = randomStartLevel - 1; index <= levelCount - 2; ++index) {
        candidates.push_back(index);
    }
    while (!candidates.empty()) {
        // The upper bound is the number of candidates left, and each pick is erased below, so no
        // level comes twice in one order.
        const auto pick = active_random->Int(0, static_cast<std::int32_t>(candidates.size()));
        PC_ASSERT(pick >= 0 && static_cast<std::size_t>(pick) < candidates.size(),
                  "the pick is one of the candidates");
        RandomLevels.push_back(candidates[static_cast<std::size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
    // The last level stays out of the draw and always closes the order.
    RandomLevels.push_back(levelCount - 1);
    WriteText(RandomLevelsKey, Join(RandomLevels, false));
    return RandomLevels.front();
}

void Registry::RemoveOneRandomLevel() {
    // Only a loaded order can be shortened: until GetRandomLevel has filled the cache, this leaves
    // the stored text untouched.
    if (RandomLevels.empty()) {
        return;
    }
    RandomLevels.erase(RandomLevels.begin());
    // Taking the last level stores an empty list, which GetRandomLevel does not accept, so its
    // next call draws a new order.
    WriteText(RandomLevelsKey, Join(RandomLevels, false));
}

void Registry::LoadIncrementalLevels() {
    if (IncrementalButtonLevels) {
        return;
    }
    // Text that does not parse becomes an empty list and so takes the same way to the defaults as
    // one that is too short. Entries beyond the button count are ignored by the copy below.
    auto levels = ParseList(IncrementalLevelsString()).value_or(std::vector<std::int32_t>{});
    if (levels.size() < IncrementalButtonCount) {
        levels = ParseList(DefaultIncrementalLevels).value_or(std::vector<std::int32_t>{});
    }
    IncrementalButtonLevels.emplace();
    // A button's level starts at 1; the price is a multiple of it.
    std::transform(levels.begin(), levels.begin() + IncrementalButtonCount, IncrementalButtonLevels->begin(),
                   [](std::int32_t level) { return std::max(level, 1); });
}

std::int32_t Registry::GetIncrementalLevel(IncrementalButtonType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative type turns into a huge unsigned index, so this one comparison rejects both ends.
    PC_ASSERT(index < IncrementalButtonCount, "one of the upgrade buttons");
    LoadIncrementalLevels();
    return (*IncrementalButtonLevels)[index];
}

void Registry::SetIncrementalLevel(IncrementalButtonType type, std::int32_t level) {
    const auto index = static_cast<std::size_t>(type);
    PC_ASSERT(index < IncrementalButtonCount, "one of the upgrade buttons");
    // Loading first fills in the other buttons' levels, since the store receives the full list and
    // not just the changed entry.
    LoadIncrementalLevels();
    (*IncrementalButtonLevels)[index] = std::max(level, 1);
    WriteText(IncrementalButtonLevelKey, Join(*IncrementalButtonLevels, false));
}
