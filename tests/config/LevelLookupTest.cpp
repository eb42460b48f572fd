/*
 * Checks which level a level number resolves to and which price it gets, with an in-memory store
 * and a fixed random seed. Numbers inside the set map to their own index, a set of three repeats
 * in order, and sets of five and ten draw from an order kept through Registry. Layouts are told
 * apart by address, which is turned back into an index.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "config/ScriptableGameConfig.h"
#include "config/ScriptableLevelSetConfig.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "persistence/Registry.h"

namespace {

class LevelLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registry is static, so it is pointed at this fixture's members before the test body
        // runs. GoogleTest builds a new fixture for each test, so an order stored by one test is
        // not in the next one's store.
        Registry::UseStore(store_);
        Registry::UseRandom(random_);
    }

    // A set of `count` distinct layouts, so a returned layout names its index.
    static std::unique_ptr<ScriptableLevelSetConfig> SetOf(int count, std::int32_t random_start) {
        std::vector<std::unique_ptr<ScriptableLevelConfig>> levels;
        levels.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            levels.push_back(std::make_unique<ScriptableLevelConfig>());
        }
        return std::make_unique<ScriptableLevelSetConfig>(std::move(levels), random_start);
    }

    // Compares addresses, because the layouts are all built the same way. A level outside the set
    // gives -1, which no expectation here accepts.
    static int IndexOf(const ScriptableLevelSetConfig& set, const ILevelConfig& level) {
        const auto& all = set.LevelConfigs();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == &level) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    engine::MemoryKeyValueStore store_;
    engine::Random random_{3};
};

TEST_F(LevelLookupTest, InsideTheSetEachNumberIsItsOwnLevel) {
    const auto set = SetOf(10, 4);
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(level)), level);
    }
    // A number the game never stores still lands on a level instead of before the list.
    EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(-1)), 0);
    EXPECT_EQ(Registry::RandomisedLevels(), "");
}

TEST_F(LevelLookupTest, ASetOfFewerThanFiveRepeatsInOrder) {
    const auto set = SetOf(3, 1);
    // The number wraps by the set's size: 3 % 3 = 0, 4 % 3 = 1, 5 % 3 = 2.
    EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(3)), 0);
    EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(4)), 1);
    EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(5)), 2);
    EXPECT_EQ(Registry::RandomisedLevels(), "");
}

TEST_F(LevelLookupTest, PastTheEndOfALargerSetTheStoredOrderPicksAndHolds) {
    const auto set = SetOf(10, 4);
    const int first = IndexOf(*set, set->GetLevelConfig(10));
    // The random start counts from one, so a start of 4 makes index 3 the lowest that can be
    // replayed; 9 is the last of ten.
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 9);
    EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(10)), first);
    // Reopening the game replays the same level.
    Registry::DropCaches();
    EXPECT_EQ(IndexOf(*set, set->GetLevelConfig(10)), first);

    // Finishing levels walks the order: each replayable level once, the last level closing it.
    std::multiset<int> played;
    // Looking a level up does not use up its place in the order; RemoveOneRandomLevel does.
    // Indices 3 to 9 make seven rounds, so a repeat would leave another index missing.
    for (int round = 0; round < 7; ++round) {
        played.insert(IndexOf(*set, set->GetLevelConfig(10 + round)));
        Registry::RemoveOneRandomLevel();
    }
    EXPECT_EQ(played, (std::multiset<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(LevelLookupTest, ExactlyFiveLevelsGoThroughTheRandomOrder) {
    const auto set = SetOf(5, 2);
    // Level number 5 taken mod 5 would be index 0, which the order (1..3, then 4) never holds.
    const int index = IndexOf(*set, set->GetLevelConfig(5));
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 4);
    EXPECT_NE(Registry::RandomisedLevels(), "");
}

TEST(NextLevelPrice, ClampsTheLevelToThePriceList) {
    GameConfigData data;
    data.nextLevelPrices = {100, 200, 300};
    const ScriptableGameConfig config(std::move(data));
    const struct {
        std::int32_t level;
        std::int32_t price;
    } cases[] = {{0, 100}, {1, 200}, {2, 300}, {7, 300}, {-1, 100}};
    // Level 7 is past the three prices and takes the last, 300; level -1 takes the first, 100.
    for (const auto& c : cases) {
        EXPECT_EQ(config.GetNextLevelPrice(c.level), c.price) << c.level;
    }
}

}  // namespace
