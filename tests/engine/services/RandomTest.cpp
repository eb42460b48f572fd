#include "engine/services/Random.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using engine::Random;

TEST(Random, ASeedReplaysTheSameSequenceOnEveryPlatform) {
    // Pinned values: mt19937 is fixed by the standard and the mapping is ours, so
    // any change here would break replays of recorded runs.
    Random random(12345);
    std::vector<std::int32_t> ints;
    ints.reserve(6);
    for (int i = 0; i < 6; ++i) {
        ints.push_back(random.Int(0, 100));
    }
    const float f = random.Float(-1.0f, 1.0f);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{90, 81, 85, 53, 84, 37}));
    EXPECT_FLOAT_EQ(f, -0.59087956f);

    random.Reseed(12345);
    EXPECT_EQ(random.Int(0, 100), ints.front());
    EXPECT_EQ(random.seed(), 12345u);
}

TEST(Random, IntegersCoverTheHalfOpenRangeWithoutBias) {
    Random random(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const auto value = random.Int(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);

    // A span of 1.5 * 2^30: folding raw draws with % alone would put 3/4 of the
    // results in the lower two thirds instead of 2/3.
    const std::int32_t span = 3 << 29;
    int low = 0;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        low += random.Int(0, span) < (1 << 30) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 2.0 / 3.0, 0.015);

    for (int i = 0; i < 100; ++i) {
        const auto value = random.Int(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
    EXPECT_EQ(random.Int(5, 5), 5);
    EXPECT_EQ(random.Int(5, 2), 5);
}

TEST(Random, FloatsNeverReachTheUpperBound) {
    Random random(99);
    const float tiny_max = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 1000; ++i) {
        const float wide = random.Float(-4.5f, 4.5f);
        ASSERT_GE(wide, -4.5f);
        ASSERT_LT(wide, 4.5f);
        // A range one float wide can only give its lower end.
        ASSERT_EQ(random.Float(1.0f, tiny_max), 1.0f);
        const float big = random.Float(1e6f, 1e6f + 0.0625f);
        ASSERT_LT(big, 1e6f + 0.0625f);
    }
    EXPECT_EQ(random.Float(2.0f, 2.0f), 2.0f);
}
