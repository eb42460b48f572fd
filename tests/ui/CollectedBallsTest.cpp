/*
 * Checks a pair of collected and target counts both as a bar fraction and as a label, up to the
 * largest 32-bit counts.
 */
#include "ui/CollectedBalls.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

TEST(CollectedBalls, TheBarFillsWithTheBallsCollectedAgainstTheTargetAndNeverPastIt) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    // Only the fraction is capped: 15 of 10 is held at 1, while the text keeps the 15.
    const struct {
        CollectedBalls balls;
        float fraction = 0.0F;
        const char* text = nullptr;
    } rows[] = {
        {{0, 10}, 0.0F, "0/10"},
        {{5, 10}, 0.5F, "5/10"},
        {{15, 10}, 1.0F, "15/10"},
        // A target below one ball: nothing to fill, and no division by zero.
        {{3, 0}, 0.0F, "3/0"},
        {{kTop, kTop}, 1.0F, "2147483647/2147483647"},
    };
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(row.balls.Fraction(), row.fraction) << row.text;
        EXPECT_EQ(row.balls.Text(), row.text);
    }
}
