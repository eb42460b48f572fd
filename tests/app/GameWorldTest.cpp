/*
 * Checks how a game world begins, ends and shares the process: a seeded script must replay to the
 * same dump in a rebuilt world, a level end must ask for one checkpoint, and the static Registry
 * must follow the world that is current. Progress is written through a script or the Registry and
 * read back through the Registry, before and after worlds come and go. A second world is refused
 * unless it is made as a rehearsal nested over the living one, which must go first.
 */
#include "core/GameWorld.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "persistence/Registry.h"
#include "support/CheckpointCountingStore.h"
#include "support/HeadlessGame.h"

namespace {

// A pop placed, the level played out and the next stage reached: every part of
// the world (scene, pools, contexts, stored progress, random draws) takes part.
constexpr const char* kLevelScript = R"({"step": 30}
{"drag": {"from": [0, -3.5], "to": [0.0, 0.5], "frames": 12}}
{"step": 1800}
)";

TEST(GameWorld, ARebuiltWorldReplaysASeededScriptExactly) {
    // The game is destroyed when the lambda returns, so successive calls never have two worlds
    // alive together.
    const auto final_state = [](std::uint32_t seed) {
        HeadlessGame game(seed);
        EXPECT_EQ(game.Play(kLevelScript), 0) << game.errors();
        return game.Dump().dump();
    };
    const std::string first = final_state(21);
    // Built again in the same process after the first world went: nothing of it is left over.
    EXPECT_EQ(final_state(21), first);
    EXPECT_EQ(final_state(21), first);
    // The check can fail: another seed plays differently.
    EXPECT_NE(final_state(22), first);
}

TEST(GameWorld, ALevelEndAsksTheStoreForOneCheckpoint) {
    int checkpoints = 0;
    HeadlessGame game(21, TestData::kShipped, std::make_unique<CheckpointCountingStore>(checkpoints));
    // Thirty frames without a level end must not save; the second Play goes on in the same world.
    ASSERT_EQ(game.Play(R"({"step": 30})"), 0) << game.errors();
    EXPECT_EQ(checkpoints, 0);
    ASSERT_EQ(game.Play(kLevelScript), 0) << game.errors();
    const std::string stage = game.Dump()["stage"];
    ASSERT_TRUE(stage == "FinishComplete" || stage == "FinishFail") << stage;
    EXPECT_EQ(checkpoints, 1);
}

TEST(GameWorld, TheStoredProgressForgetsTheStoreOfAWorldThatWent) {
    {
        HeadlessGame game(3);
        ASSERT_EQ(game.Play(R"({"store": {"CoinCount": 40}})"), 0) << game.errors();
        EXPECT_EQ(Registry::CoinCount(), 40);
    }
    // A death test runs its statement in a child process, so this one lives on to build the next
    // world.
    EXPECT_DEATH((void)Registry::CoinCount(), "");
    HeadlessGame fresh(3);
    EXPECT_EQ(Registry::CoinCount(), 0) << "a new world starts from its own, empty store";
}

TEST(GameWorld, ASecondWorldWhileOneLivesStopsTheProgramWithAMessage) {
    HeadlessGame game(3);
    ASSERT_EQ(game.Play(R"({"store": {"CoinCount": 40}})"), 0) << game.errors();
    EXPECT_DEATH(HeadlessGame(4), "a second game world was made while one lives");
    EXPECT_EQ(Registry::CoinCount(), 40) << "the living world keeps its progress";
}

TEST(GameWorld, ARehearsalOverTheLivingWorldHasTheProgressUntilItGoes) {
    HeadlessGame game(3);
    ASSERT_EQ(game.Play(R"({"store": {"CoinCount": 40}})"), 0) << game.errors();
    {
        engine::HeadlessBackend backend;
        GameWorld rehearsal(backend, std::make_unique<engine::MemoryKeyValueStore>(), 4,
                            GameWorld::Nesting::OverTheLiving);
        EXPECT_EQ(Registry::CoinCount(), 0) << "the rehearsal starts from its own store";
        // Written to show that the rehearsal's value does not reach the played game's store, which
        // must still answer 40 below.
        Registry::CoinCount(7);
    }
    EXPECT_EQ(Registry::CoinCount(), 40) << "the played game's progress is back, untouched";
    EXPECT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
}

}  // namespace
