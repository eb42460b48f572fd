/*
 * Runs DataInitializerSystem on a new world and checks the state it writes to the level, data and
 * game contexts: fixed starting values on an empty store, and the saved coins and level number
 * when Registry holds them. Registry and the screen have to be set before Initialize, which takes
 * their values at that moment.
 */
#include "level/DataInitializerSystem.h"

#include <gtest/gtest.h>

#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

TEST(DataInitializerSystem, AFreshInstallationOpensLevelZeroInPlayWithNoCoins) {
    TestWorld world;
    DataInitializerSystem(world.contexts(), world.engine().screen()).Initialize();
    Contexts& contexts = world.contexts();
    DataContext& data = contexts.data();
    EXPECT_EQ(contexts.level().levelStage().Stage, Stage::GameStage);
    EXPECT_EQ(data.levelNumber().Number, 0);
    EXPECT_EQ(data.currency().Count, 0);
    EXPECT_EQ(data.earningEntity().Value, 75);
    EXPECT_EQ(data.gameMode().Value, 0);
    EXPECT_EQ(data.collectedBallCount().Value, 0);
    EXPECT_EQ(data.popCount().Value, 0);
    EXPECT_EQ(contexts.game().greenMergeSlotIndex().Value, -1);
    // The headless screen: 1080 x 1920 at 400 dpi.
    EXPECT_FLOAT_EQ(data.dpi().Dpi, 400.0F);
    EXPECT_EQ(data.screenSize().Size, glm::vec2(1080.0F, 1920.0F));
}

TEST(DataInitializerSystem, TakesTheStoredProgressAndMeasuresTheScreenInA1920HighFrame) {
    TestWorld world;
    Registry::CoinCount(1234);
    Registry::LevelNo(6);
    world.backend().screen().Resize(2400, 1080, 0.0F);  // a landscape screen that reports no density
    DataInitializerSystem(world.contexts(), world.engine().screen()).Initialize();
    DataContext& data = world.contexts().data();
    EXPECT_EQ(data.currency().Count, 1234);
    EXPECT_EQ(data.levelNumber().Number, 6);
    EXPECT_FLOAT_EQ(data.dpi().Dpi, 200.0F);
    // The scale is 1080 / 1920 = 0.5625, so the width of 2400 becomes about 4266.67 while the
    // height becomes 1920.
    EXPECT_FLOAT_EQ(data.screenSize().Size.x, 2400.0F / (1080.0F / 1920.0F));
    EXPECT_FLOAT_EQ(data.screenSize().Size.y, 1920.0F);
}

}  // namespace
