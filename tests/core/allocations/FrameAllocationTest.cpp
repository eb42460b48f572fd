// Whole engine frames of play, counted by a replaced global operator new (this
// program's own): once the first level is built and its first seconds have made
// the views and component objects its chains need, play allocates nothing, in
// that level and in the levels after it, walls breaking included; once busy play
// has been through a first level change (a level's end, its panel, the main menu
// and the next build), the next level change allocates nothing either.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/framework/TestContext.h"
#include "support/BusyGame.h"
// The replaced operator delete frees what the replaced operator new took from
// malloc; seen inlined at the test's own new and delete, GCC thinks them mismatched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "support/CountingAllocator.h"
#pragma GCC diagnostic pop

namespace {

// Seven seconds: the level built, the first pops placed and burst (a pop at the top
// lifetime lives 6.1 s).
constexpr int kWarmUpFrames = 420;
// Three seconds: the first pops placed, the walls still standing.
constexpr int kShortWarmUpFrames = 180;
// Ten seconds of play: chains of pops and walls breaking; busy play goes on for fifteen,
// through a level's end and the next one's start.
constexpr int kFrames = 600;
constexpr int kBusyFrames = 900;

struct Case {
    int level;
    bool busy;
    int warmUpFrames;
    // What the frames must show, so that they are play worth checking.
    int leastPops;
    int leastBrokenWalls;
    int leastEndedLevels;
};

std::string Describe(const Case& c) {
    return "level " + std::to_string(c.level) + (c.busy ? ", busy" : "");
}

TEST(FrameAllocation, FramesOfPlayAndLevelChangesAllocateNothingOnceWarm) {
    // Level 1 is an open board with a band, 19 has bands, a fan and turning circles,
    // 7 breakable walls that break within its measured frames (the very first wall to
    // shatter in a process still takes three small blocks for Bullet's lists of
    // contacts and islands; the cases before it leave such blocks in the engine's
    // pool, as a game's earlier levels do); busy play has the top
    // upgrades for ball count, pop size and lifetime, and warms up into the next
    // level: from 18, the change measured builds the ring of six lines at 20, more
    // obstacles on one circle than any level before it.
    const Case cases[] = {
        {1, false, kWarmUpFrames, 4, 0, 0},
        {19, false, kWarmUpFrames, 4, 0, 0},
        {7, false, kShortWarmUpFrames, 4, 2, 0},
        // At the top ball count of 32 a busy level makes some 35 pops before it ends.
        {1, true, kWarmUpFrames, 30, 0, 1},
        {18, true, kWarmUpFrames, 12, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c));
        bench::BusyGame game(c.level, true, c.busy);
        game.WarmUp(c.warmUpFrames);
        const int pops_before = game.popsMade();
        const int walls_before = game.brokenWalls();
        const int levels_before = game.levelsEnded();

        long long play_allocations = 0;
        long long change_allocations = 0;
        int play_frames = 0;
        const int frames = c.busy ? kBusyFrames : kFrames;
        for (int frame = 0; frame < frames; ++frame) {
            const bool was_in_play = game.InPlay();
            const long long before = bench::allocationCount.load();
            game.Frame();
            // The others are frames of a level's end, its panel, the main menu or the next build.
            const long long made = bench::allocationCount.load() - before;
            if (was_in_play && game.InPlay()) {
                play_allocations += made;
                ++play_frames;
            } else {
                change_allocations += made;
            }
        }
        EXPECT_EQ(play_allocations, 0) << "over " << play_frames << " frames of play";
        EXPECT_EQ(change_allocations, 0) << "over " << frames - play_frames << " frames of a level change";
        EXPECT_GE(play_frames, frames / 2);
        EXPECT_GE(game.popsMade() - pops_before, c.leastPops);
        EXPECT_GE(game.brokenWalls() - walls_before, c.leastBrokenWalls);
        EXPECT_GE(game.levelsEnded() - levels_before, c.leastEndedLevels);
    }
}

TEST(FrameAllocation, AReservedContextHoldsAsManyEntitiesAsItsRoomWithoutAllocating) {
    using framework_test::Index;
    using framework_test::OtherComponent;
    using framework_test::TestContext;
    using framework_test::TestEntity;
    constexpr int kRoom = 300;
    TestContext context;
    const ecs::Matcher others = ecs::Matcher::AllOf({Index::Other});
    ecs::Group<TestEntity>& group = context.GetGroup(others);
    const std::unique_ptr<ecs::Collector> collector = context.CreateCollector(others);
    std::vector<TestEntity*> copied;
    std::vector<int> taken;
    // The arena learns its class from a first object.
    context.CreateEntity()->AddWith<OtherComponent>(Index::Other, [](OtherComponent&) {});
    context.Reserve(kRoom);
    // A list that copies the group takes its room at its first copy, as systems do in the first frame.
    group.GetEntities(copied);

    const long long before = bench::allocationCount.load();
    for (int round = 0; round < 3; ++round) {
        while (context.count() < kRoom) {
            TestEntity& entity = *context.CreateEntity();
            entity.AddWith<OtherComponent>(Index::Other,
                                           [round](OtherComponent& other) { other.value = round; });
        }
        group.GetEntities(copied);
        collector->TakeCollectedIds(taken);
        collector->EndTake(taken);
        for (TestEntity* entity : copied) {
            entity->Destroy();
        }
    }
    EXPECT_EQ(bench::allocationCount.load() - before, 0);
    EXPECT_EQ(copied.size(), static_cast<std::size_t>(kRoom));
}

TEST(FrameAllocation, AContextReservedForEveryComponentMakesClassesItHasNotHadWithoutAllocating) {
    using framework_test::Index;
    using framework_test::OtherComponent;
    using framework_test::TestContext;
    using framework_test::TestEntity;
    constexpr int kRoom = 300;
    TestContext context;
    ecs::Group<TestEntity>& group = context.GetGroup(ecs::Matcher::AllOf({Index::Other}));
    // No entity has had a component yet: the classes come from the context's description.
    context.ReserveEveryComponent(kRoom);

    const long long before = bench::allocationCount.load();
    while (context.count() < kRoom) {
        TestEntity& entity = *context.CreateEntity();
        entity.AddWith<OtherComponent>(Index::Other, [](OtherComponent& other) { other.value = 1; });
        entity.ReplaceScore("short", 2);
    }
    EXPECT_EQ(bench::allocationCount.load() - before, 0);
    EXPECT_EQ(group.count(), kRoom);
}

}  // namespace
