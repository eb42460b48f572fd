/*
 * Checks how the static Registry turns stored key-value data into game progress: defaults, clamped
 * numbers, flags, merge slots, incremental levels and the random level order. The fixture points
 * Registry at an in-memory store and a seeded generator, and a test either writes through Registry
 * and inspects the stored text, or plants text and reads it back. Slots, incremental levels and
 * the level order are also cached inside Registry, so planted text for them takes effect once
 * DropCaches has run or while nothing is cached yet. Plain numbers and flags are read from the
 * store at each call.
 */
#include "persistence/Registry.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/MemoryKeyValueStore.h"

namespace {

// Counts saves, so a test can tell that a write reached the disk request.
class CountingStore final : public engine::IKeyValueStore {
  public:
    [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key) const override {
        return inner_.GetInt(key);
    }
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
        return inner_.GetString(key);
    }
    [[nodiscard]] bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void SetInt(std::string_view key, std::int32_t value) override { inner_.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    // Only counts and passes nothing to the inner store. The setters above store values without
    // touching the count, so text planted directly by a test does not look like a save made by
    // Registry.
    void Save() override { ++saves; }

    int saves = 0;

  private:
    engine::MemoryKeyValueStore inner_;
};

class RegistryTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty store and a
    // generator seeded with 7. Registry is static and keeps using these two objects, which is why
    // a test can plant values or reseed after this point.
    void SetUp() override {
        Registry::UseStore(store_);
        Registry::UseRandom(random_);
    }

    // Reads the merge slots as a new run of the game would: from the store, not the cache.
    std::vector<std::int32_t> SlotsAfterRestart() {
        Registry::DropCaches();
        std::vector<std::int32_t> slots;
        slots.reserve(Registry::MergeSlotCount);
        for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
            slots.push_back(Registry::GetMergeSlotLevel(slot));
        }
        return slots;
    }

    // Starts a new installation: nothing stored, nothing cached.
    void Reinstall() {
        // Both steps are needed: with the store cleared alone, cached slots or a cached level
        // order would still be served. The save count is left as it was.
        store_.DeleteAll();
        Registry::DropCaches();
    }

    CountingStore store_;
    engine::Random random_{7};
};

TEST_F(RegistryTest, NewInstallationReadsTheDefaults) {
    EXPECT_EQ(Registry::CoinCount(), 0);
    EXPECT_EQ(Registry::LevelNo(), 0);
    EXPECT_EQ(Registry::MultiplierLevel(), 0);
    EXPECT_EQ(Registry::BallCountLevel(), 0);
    EXPECT_EQ(Registry::PopSizeLevel(), 0);
    EXPECT_EQ(Registry::PopTimeLevel(), 0);
    EXPECT_EQ(Registry::AddedBallCount(), 0);
    EXPECT_EQ(Registry::HighScore(), -1);
    EXPECT_FALSE(Registry::GameTutorial());
    EXPECT_FALSE(Registry::AddTutorial());
    EXPECT_FALSE(Registry::UpgradeTutorial());
    EXPECT_FALSE(Registry::MergeTutorial());
    EXPECT_TRUE(Registry::SoundOn());
    EXPECT_TRUE(Registry::VibrationOn());
    EXPECT_EQ(SlotsAfterRestart(), (std::vector<std::int32_t>{-2, 0, -2, -1, -1, -1, -1, -1}));
    // Incremental levels start at 1, unlike the other level counters above, which start at 0.
    for (const auto type : {IncrementalButtonType::Range, IncrementalButtonType::Damage,
                            IncrementalButtonType::FireRate, IncrementalButtonType::Income}) {
        EXPECT_EQ(Registry::GetIncrementalLevel(type), 1);
    }
    EXPECT_EQ(Registry::RandomisedLevels(), "");
    // Reading a new installation writes nothing.
    EXPECT_EQ(store_.saves, 0);
}

TEST_F(RegistryTest, EveryWriteIsStoredUnderItsKeyAndSaved) {
    Registry::CoinCount(1234);
    Registry::LevelNo(7);
    Registry::PopTimeLevel(3);
    Registry::SoundOn(false);
    EXPECT_EQ(store_.GetInt("CoinCountKey"), 1234);
    EXPECT_EQ(store_.GetInt("LevelNoKey"), 7);
    EXPECT_EQ(store_.GetInt("PopTimeLevelKey"), 3);
    EXPECT_EQ(store_.GetInt("SoundKey"), 0);
    // Four setter calls give four saves: each write asks for its own save and none are batched.
    EXPECT_EQ(store_.saves, 4);
    EXPECT_EQ(Registry::CoinCount(), 1234);
    EXPECT_FALSE(Registry::SoundOn());
}

TEST_F(RegistryTest, AStoredNumberOutsideItsRangeReadsAsTheNearestInsideAndNoneIsWrittenOutside) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* key;
        // The getter and the setter share one overloaded name; the types of these two members
        // decide which overload each &Registry::X in the table picks.
        std::int32_t (*read)();
        void (*write)(std::int32_t);
        std::int32_t stored;
        std::int32_t reads;
    } cases[] = {
        {"CoinCountKey", &Registry::CoinCount, &Registry::CoinCount, -5, 0},
        {"CoinCountKey", &Registry::CoinCount, &Registry::CoinCount, kMax, kMax},
        {"LevelNoKey", &Registry::LevelNo, &Registry::LevelNo, kMax, Registry::MaxLevelNo},
        {"LevelNoKey", &Registry::LevelNo, &Registry::LevelNo, kMin, 0},
        {"AddedBallCountKey", &Registry::AddedBallCount, &Registry::AddedBallCount, -1, 0},
        {"MultiplierLevelKey", &Registry::MultiplierLevel, &Registry::MultiplierLevel, -7, 0},
        {"BallCountLevelKey", &Registry::BallCountLevel, &Registry::BallCountLevel, kMin, 0},
        {"PopSizeLevelKey", &Registry::PopSizeLevel, &Registry::PopSizeLevel, -1, 0},
        {"PopTimeLevelKey", &Registry::PopTimeLevel, &Registry::PopTimeLevel, -1, 0},
        {"ScreenShotIndexKey", &Registry::ScreenshotIndex, &Registry::ScreenshotIndex, -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // No DropCaches is needed here because plain numbers are not cached. The two CoinCountKey
        // rows show it: the first leaves 0 in the store, and the second still reads the newly
        // planted maximum.
        store_.SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.reads);
        // Passes the same out-of-range number to the setter, which must clamp it before storing.
        // For the first row, writing -5 leaves 0 under the key.
        c.write(c.stored);
        EXPECT_EQ(store_.GetInt(c.key), c.reads);
    }

    // Incremental levels have a floor of 1, applied entry by entry: 0 and -4 both read as 1, while
    // the valid 2 in third place is kept.
    store_.SetString("IncrementalButtonLevelKey", "0,-4,2,1");
    Registry::DropCaches();
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::Range), 1);
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::Damage), 1);
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::FireRate), 2);
}

TEST_F(RegistryTest, FlagsReadTrueForAnyPositiveStoredValue) {
    const struct {
        std::int32_t stored;
        bool expected;
    } cases[] = {{5, true}, {1, true}, {0, false}, {-3, false}};
    for (const auto& c : cases) {
        store_.SetInt("SoundKey", c.stored);
        store_.SetInt("VibrationKey", c.stored);
        store_.SetInt("MergeTutorialKey", c.stored);
        EXPECT_EQ(Registry::SoundOn(), c.expected) << c.stored;
        EXPECT_EQ(Registry::VibrationOn(), c.expected) << c.stored;
        EXPECT_EQ(Registry::MergeTutorial(), c.expected) << c.stored;
    }
}

TEST_F(RegistryTest, MergeSlotWriteEndsWithACommaAndReadsBackTheSameSlots) {
    Registry::SetMergeSlotLevel(4, 3);
    // Setting one slot writes all eight: slot 4, counted from 0, becomes 3 and the other seven are
    // stored with their defaults.
    EXPECT_EQ(store_.GetString("MergeSlotsKey"), "-2,0,-2,-1,3,-1,-1,-1,");
    EXPECT_EQ(SlotsAfterRestart(), (std::vector<std::int32_t>{-2, 0, -2, -1, 3, -1, -1, -1}));
}

TEST_F(RegistryTest, StoredSlotTextThatDoesNotParseReadsAsTheDefaultAndIsRewritten) {
    // One bad entry or a wrong number of entries rejects the whole text, not just the bad part.
    // Three entries are too few, nine are too many, and -9 is not accepted as a slot level.
    for (const char* stored :
         {"-2,0,x,-1,-1,-1,-1,-1", "1,2,3", "0,0,0,0,0,0,0,0,0", "-9,0,-2,-1,-1,-1,-1,-1", ""}) {
        store_.SetString("MergeSlotsKey", stored);
        EXPECT_EQ(SlotsAfterRestart(), (std::vector<std::int32_t>{-2, 0, -2, -1, -1, -1, -1, -1})) << stored;
    }
    // The slots cached by the last read are the defaults, so this write replaces the unusable text
    // with a full valid list in which only slot 0 differs.
    Registry::SetMergeSlotLevel(0, -1);
    EXPECT_EQ(store_.GetString("MergeSlotsKey"), "-1,0,-2,-1,-1,-1,-1,-1,");
}

TEST_F(RegistryTest, SlotTextWithSpacesAndEmptyEntriesParses) {
    // Blank entries are skipped before the slots are counted, so the double comma and the trailing
    // one leave exactly eight numbers.
    store_.SetString("MergeSlotsKey", " 1, 2,,3,4,5 ,6,7,8,");
    EXPECT_EQ(SlotsAfterRestart(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(RegistryTest, CachedSlotsAreTheTruthUntilDropped) {
    // This read fills the cache; without it the text planted next would be picked up at once.
    EXPECT_EQ(Registry::GetMergeSlotLevel(1), 0);
    store_.SetString("MergeSlotsKey", "5,5,5,5,5,5,5,5");
    EXPECT_EQ(Registry::GetMergeSlotLevel(1), 0);
    Registry::DropCaches();
    EXPECT_EQ(Registry::GetMergeSlotLevel(1), 5);
}

TEST_F(RegistryTest, IncrementalLevelsRoundTripWithoutTrailingComma) {
    Registry::SetIncrementalLevel(IncrementalButtonType::FireRate, 4);
    EXPECT_EQ(store_.GetString("IncrementalButtonLevelKey"), "1,1,4,1");
    Registry::DropCaches();
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::FireRate), 4);
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::Income), 1);

    // Two entries instead of four make the whole text invalid. Damage is the second entry, so
    // reading entry by entry would give 3 rather than the default 1.
    store_.SetString("IncrementalButtonLevelKey", "2,3");
    Registry::DropCaches();
    EXPECT_EQ(Registry::GetIncrementalLevel(IncrementalButtonType::Damage), 1);
}

// Splits a comma-separated order into numbers. After the last comma find returns npos, and substr
// cuts the oversized length at the end of the text: "4,7" gives 4, then 7. A trailing comma adds
// no entry, but std::stoi throws on an empty or non-numeric one.
std::vector<std::int32_t> Parse(const std::string& text) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto comma = text.find(',', start);
        values.push_back(std::stoi(text.substr(start, comma - start)));
        start = comma == std::string::npos ? text.size() : comma + 1;
    }
    return values;
}

TEST_F(RegistryTest, RandomOrderHoldsEachReplayableLevelOnceAndEndsWithTheLast) {
    std::set<std::string> orders;
    std::set<std::int32_t> heads;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Without this, the order left by the previous seed would be reused and the new seed would
        // have no effect.
        Reinstall();
        random_.Reseed(seed);
        // The start counts from 1 while the order holds indices from 0: ten levels from the third
        // on give indices 2 to 9, eight entries in all.
        const auto head = Registry::GetRandomLevel(10, 3);
        auto order = Parse(Registry::RandomisedLevels());
        ASSERT_EQ(order.size(), 8U) << seed;
        EXPECT_EQ(order.front(), head) << seed;
        EXPECT_EQ(order.back(), 9) << seed;
        orders.insert(Registry::RandomisedLevels());
        heads.insert(head);
        // The last entry stays out of the sort because its place is fixed, as checked above; only
        // the shuffled part before it is put in order for the comparison.
        std::sort(order.begin(), order.end() - 1);
        EXPECT_EQ(order, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9})) << seed;
    }
    // The order comes from the draws, not from the candidates' own order.
    EXPECT_GT(orders.size(), 10U);
    EXPECT_GT(heads.size(), 3U);
}

TEST_F(RegistryTest, TheSameSeedGivesTheSameOrder) {
    random_.Reseed(99);
    (void)Registry::GetRandomLevel(12, 2);
    const auto first = Registry::RandomisedLevels();
    Reinstall();
    random_.Reseed(99);
    (void)Registry::GetRandomLevel(12, 2);
    EXPECT_EQ(Registry::RandomisedLevels(), first);
}

// Fills the slot cache and the level order from one store, forgets that store, and then checks
// that neither its cached data nor its generator influences the next one.
TEST_F(RegistryTest, ForgettingTheStoreInUseLeavesNothingOfItsWorldBehind) {
    CountingStore other;
    Registry::Forget(other);  // not the store in use: nothing changes
    Registry::CoinCount(5);
    EXPECT_EQ(store_.GetInt(Registry::CoinCountKey), 5);
    Registry::SetMergeSlotLevel(4, 3);
    (void)Registry::GetRandomLevel(12, 2);
    const std::string drawn_by_the_world = Registry::RandomisedLevels();

    Registry::Forget(store_);
    Registry::UseStore(other);
    EXPECT_EQ(Registry::GetMergeSlotLevel(4), -1) << "the old store's cached slots are gone";
    (void)Registry::GetRandomLevel(12, 2);
    const std::string after_forget = Registry::RandomisedLevels();
    // Drawn from a generator seeded with 0, not from the forgotten world's service.
    CountingStore third;
    engine::Random zero(0);
    Registry::UseStore(third);
    Registry::UseRandom(zero);
    (void)Registry::GetRandomLevel(12, 2);
    EXPECT_EQ(Registry::RandomisedLevels(), after_forget);
    EXPECT_NE(after_forget, drawn_by_the_world) << "the check can fail: seed 7 orders differently";
    // The store and generator in use are locals of this test, so Registry has to let go of them
    // before they are destroyed.
    Registry::Forget(third);
}

TEST_F(RegistryTest, RandomOrderFromAStartAtOrPastTheEndIsTheLastLevelAlone) {
    // Start 10 of ten levels is already the last index, 9, and starts beyond it give the same
    // single entry.
    for (const std::int32_t start : {10, 11, 40}) {
        Reinstall();
        EXPECT_EQ(Registry::GetRandomLevel(10, start), 9) << start;
        EXPECT_EQ(Registry::RandomisedLevels(), "9") << start;
    }
}

TEST_F(RegistryTest, HeadStaysUntilRemovedAndAnEmptiedOrderIsGeneratedAfresh) {
    // Index 4 is valid for six levels, so the stored order is used as it is. Asking twice shows
    // that GetRandomLevel only looks at the head; RemoveOneRandomLevel is what moves on.
    store_.SetString("RandomLevelsKey", "4");
    EXPECT_EQ(Registry::GetRandomLevel(6, 2), 4);
    EXPECT_EQ(Registry::GetRandomLevel(6, 2), 4);
    Registry::RemoveOneRandomLevel();
    EXPECT_EQ(store_.GetString("RandomLevelsKey"), "");
    const auto head = Registry::GetRandomLevel(6, 2);
    auto order = Parse(Registry::RandomisedLevels());
    ASSERT_EQ(order.size(), 5U);
    EXPECT_EQ(order.front(), head);
    std::sort(order.begin(), order.end() - 1);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

// RemoveOneRandomLevel works on the cached order, so it does nothing until that order has been
// loaded, for example by GetRandomLevel. Text waiting in the store is neither shortened nor saved.
TEST_F(RegistryTest, RemovingWithoutACachedOrderChangesNothing) {
    store_.SetString("RandomLevelsKey", "3,2");
    Registry::RemoveOneRandomLevel();
    EXPECT_EQ(store_.GetString("RandomLevelsKey"), "3,2");
    EXPECT_EQ(store_.saves, 0);
}

TEST_F(RegistryTest, StoredOrderOutsideTheLevelSetIsReplaced) {
    // Left by a larger level set, or not an order at all: either would index past the set.
    for (const char* stored : {"2,12,5", "2,-1", "a,b", " "}) {
        // Each pass caches the order it draws, so the cache must go before the next text is
        // planted, or that text would not be looked at.
        Registry::DropCaches();
        store_.SetString("RandomLevelsKey", stored);
        const auto head = Registry::GetRandomLevel(6, 1);
        EXPECT_GE(head, 0) << stored;
        EXPECT_LT(head, 6) << stored;
        const auto order = Parse(Registry::RandomisedLevels());
        EXPECT_EQ(order.size(), 6U) << stored;
        EXPECT_EQ(order.back(), 5) << stored;
    }
}

}  // namespace
