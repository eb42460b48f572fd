/*
 * Covers the shared level helpers: shortening numbers for display, resetting a level's progress,
 * drawing random vectors, and creating sound and particle entities. Number formatting is checked
 * as a plain function, while the others work on a TestWorld, whose contexts, Registry values and
 * random generator they read or change. The reset test builds a new world for each case, so no
 * slot or upgrade level carries over.
 */
#include "level/Extentions.h"

#include <array>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <glm/common.hpp>

#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

TEST(Extentions, NumberToStringShortensFromOneThousandWithAtMostTwoDecimals) {
    struct Case {
        std::int32_t x;
        const char* text;
    };
    // Negative numbers are written out in full, however large. Above that, the value is divided by
    // its range and rounded: 1234567 / 1000000 = 1.234567 gives 1.23M, and trailing zeros are
    // dropped, so 1500 gives 1.5K.
    const Case cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-1500, "-1500"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1050, "1.05K"},
        {1005, "1.01K"},  // halves round up, exactly
        {1004, "1K"},
        {999999, "1000K"},  // the range is chosen before rounding
        {1000000, "1M"},
        {1234567, "1.23M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {std::numeric_limits<std::int32_t>::max(), "2.15B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extentions::NumberToString(c.x), c.text) << c.x;
    }
}

TEST(Extentions, ResetLevelDataClearsCoinsAndUpgradesAndRestartsTheSlots) {
    struct Case {
        std::int32_t levelNo;
        std::array<std::int32_t, 8> before;
        std::array<std::int32_t, 8> after;
    };
    // Slots 0 and 2 depend on what they held: 3 and 0 become -1, while -1 and -2 become -2. Slot 1
    // ends at 0 and slots 4 to 7 at -1 whatever was there before. Slot 3 takes min(level, 6), so
    // level 2 gives 2 and level 8 gives 6.
    const Case cases[] = {
        // Tray slots that held a pop stay open, the others lock; slot 3 gets the level left, at most 6.
        {2, {3, 1, 0, 5, 5, 2, 2, 2}, {-1, 0, -1, 2, -1, -1, -1, -1}},
        {8, {-2, 0, -2, -1, -1, -1, -1, -1}, {-2, 0, -2, 6, -1, -1, -1, -1}},
        {0, {-1, -2, -1, -1, 4, -1, -2, -1}, {-2, 0, -2, 0, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        Registry::LevelNo(c.levelNo);
        Registry::CoinCount(900);
        for (int slot = 0; slot < 8; ++slot) {
            Registry::SetMergeSlotLevel(slot, c.before[static_cast<std::size_t>(slot)]);
        }
        Registry::MultiplierLevel(3);
        Registry::PopSizeLevel(2);
        Registry::BallCountLevel(4);
        Registry::PopTimeLevel(1);
        Registry::AddedBallCount(6);
        // The coins are also kept in the data context, apart from Registry, so this copy needs a
        // value of its own for the reset to clear.
        world.contexts().data().ReplaceCurrency(900);

        Extentions::ResetLevelData(world.contexts());

        std::array<std::int32_t, 8> after{};
        for (int slot = 0; slot < 8; ++slot) {
            after[static_cast<std::size_t>(slot)] = Registry::GetMergeSlotLevel(slot);
        }
        EXPECT_EQ(after, c.after) << "level " << c.levelNo;
        EXPECT_EQ(world.contexts().data().currency().Count, 0);
        EXPECT_EQ(Registry::MultiplierLevel(), 0);
        EXPECT_EQ(Registry::PopSizeLevel(), 0);
        EXPECT_EQ(Registry::BallCountLevel(), 0);
        EXPECT_EQ(Registry::PopTimeLevel(), 0);
        EXPECT_EQ(Registry::AddedBallCount(), 0);
        // The level number is advanced by the level flow afterwards, not here.
        EXPECT_EQ(Registry::LevelNo(), c.levelNo);
        Registry::DropCaches();
        EXPECT_EQ(Registry::GetMergeSlotLevel(3), c.after[3]) << "the slots are stored, not only cached";
    }
}

TEST(Extentions, RandomVector3ReachesBothBoundsAndSkipsEmptyRanges) {
    TestWorld world;
    // An empty range takes no draw, so the sequence goes on as if it were not there.
    const glm::vec3 fixed =
        Extentions::RandomVector3(world.engine().random(), 1.0F, 1.0F, 2.0F, 2.0F, 3.0F, 3.0F);
    EXPECT_EQ(fixed, glm::vec3(1.0F, 2.0F, 3.0F));
    // A generator with the same seed gives the same first number only if the world's one has not
    // been drawn from yet, either by the call above or while the world was set up.
    engine::Random fresh(world.engine().random().seed());
    EXPECT_EQ(world.engine().random().Int(0, 1000000), fresh.Int(0, 1000000));

    // Both start beyond the opposite end of the ranges, so the first vector replaces them in every
    // component.
    glm::vec3 low(10.0F);
    glm::vec3 high(-10.0F);
    // The limits of 0.95 further down leave 2.5% of the x range at each end. An even spread puts
    // about 50 of the 2000 draws there, so a miss would point to a skewed range and not to chance.
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 v =
            Extentions::RandomVector3(world.engine().random(), -1.0F, 1.0F, 0.0F, 0.5F, 4.0F, 4.25F);
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    EXPECT_GE(low.x, -1.0F);
    EXPECT_LE(high.x, 1.0F);
    EXPECT_GE(low.y, 0.0F);
    EXPECT_LE(high.y, 0.5F);
    EXPECT_GE(low.z, 4.0F);
    EXPECT_LE(high.z, 4.25F);
    // Spread over the whole range, not bunched at one end.
    EXPECT_LT(low.x, -0.95F);
    EXPECT_GT(high.x, 0.95F);
}

TEST(Extentions, SoundEntitiesExistOnlyWhileSoundIsOn) {
    TestWorld world;
    Registry::SoundOn(false);
    // With sound off the result is null and no entity is left in the context, so callers have to
    // check the pointer before using it.
    EXPECT_EQ(Extentions::CreateSoundEntity(world.contexts(), glm::vec3(0.0F), "Sound02"), nullptr);
    EXPECT_EQ(world.contexts().game().count(), 0);

    Registry::SoundOn(true);
    GameEntity* sound =
        Extentions::CreateSoundEntity(world.contexts(), glm::vec3(1.0F, 0.2F, 3.0F), "Sound03");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isSound());
    EXPECT_EQ(sound->asset().Name, "Sound03");
    EXPECT_EQ(sound->position().Value, glm::vec3(1.0F, 0.2F, 3.0F));
    EXPECT_FLOAT_EQ(sound->delayedDestroy().Time, 1.5F);

    // Returns a reference, so there is no null case as with sounds. Without colour or rotation
    // arguments the particle is white, keeps its colour unchanged and has zero rotation.
    GameEntity& particle =
        Extentions::CreateParticleEntity(world.contexts(), glm::vec3(2.0F), "MergeParticle");
    EXPECT_FALSE(particle.particle().ChangeColor);
    EXPECT_EQ(particle.particle().Color, glm::vec4(1.0F));
    EXPECT_EQ(particle.rotation().AngleInEuler, glm::vec3(0.0F));
    EXPECT_EQ(particle.asset().Name, "MergeParticle");
}

}  // namespace
