/*
 * Writes values through DebugOptions to integer properties and checks that a bounded one clamps
 * them while one without limits stores them unchanged.
 */
#include "engine/debug/DebugOptions.h"

#include <gtest/gtest.h>

TEST(DebugOptionsWrite, KeepsValuesWithinThePropertysRange) {
    int stored = 0;
    // Both properties read and write the same variable through their lambdas, so each case sees
    // just the value its own write left there.
    engine::DebugOptions::IntProperty level{"LevelNo", "Level", "Set Level", 1, 75, [&] { return stored; },
                                            [&](int value) { stored = value; }};
    engine::DebugOptions::IntProperty coins{"Coins", "Coins", "Economy", std::nullopt, std::nullopt,
                                            [&] { return stored; }, [&](int value) { stored = value; }};
    struct Case {
        const engine::DebugOptions::IntProperty& property;
        int written, stored;
    };
    // Covers both limits and one value beyond each.
    for (const Case& c : {Case{level, 0, 1}, Case{level, 1, 1}, Case{level, 75, 75}, Case{level, 99, 75},
                          Case{coins, -5, -5}, Case{coins, 1000000, 1000000}}) {
        engine::DebugOptions::Write(c.property, c.written);
        EXPECT_EQ(stored, c.stored) << c.property.name << " " << c.written;
    }
}
