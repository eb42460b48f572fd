#include "engine/debug/FrameTimes.h"

#include <gtest/gtest.h>

TEST(FrameTimes, KeepsTheLatestFramesInOrderAndRatesThem) {
    engine::FrameTimes times;
    EXPECT_EQ(times.currentFps(), 0.0f);
    EXPECT_EQ(times.averageFps(), 0.0f);

    times.Add(0.02f);
    times.Add(0.01f);
    EXPECT_EQ(times.count(), 2u);
    EXPECT_FLOAT_EQ(times.currentFps(), 100.0f);
    EXPECT_NEAR(times.averageFps(), 2.0f / 0.03f, 1e-3f);
    EXPECT_FLOAT_EQ(times.longest(), 0.02f);

    // A full ring forgets the oldest: a long first frame no longer counts.
    times.Add(0.5f);
    for (std::size_t i = 0; i < engine::FrameTimes::kCapacity; ++i) {
        times.Add(0.025f);
    }
    EXPECT_EQ(times.count(), engine::FrameTimes::kCapacity);
    EXPECT_NEAR(times.averageFps(), 40.0f, 1e-2f);
    EXPECT_FLOAT_EQ(times.longest(), 0.025f);
    times.Add(0.05f);
    EXPECT_FLOAT_EQ(times.latest(), 0.05f);
    // The oldest value kept lies at offset(); the newest just before it.
    const std::size_t newest = (times.offset() + times.count() - 1) % engine::FrameTimes::kCapacity;
    EXPECT_FLOAT_EQ(times.data()[newest], 0.05f);
}
