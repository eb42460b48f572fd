#include <gtest/gtest.h>

#include <vector>

#include "TestContext.h"
#include "ecs/framework/EntityIndex.h"

namespace framework_test {
namespace {

// A long session makes and destroys far more entities than live at once; the
// context's entity objects, and with them every table kept by entity id
// (columns, groups, collectors, retains), stay at the peak of live entities.
TEST(LiveEntityTablesTest, ManyGenerationsOfEntitiesReuseTheFirstGenerationsObjects) {
    TestContext context;
    ScoreEventSystem events(context);
    auto& scored = context.GetGroup(ScoreMatcher());
    context.AddEntityIndex(std::make_unique<ecs::PrimaryEntityIndex<TestEntity, int>>(
        "Score", scored, [](TestEntity& entity, ecs::IComponent* component) {
            return component != nullptr ? static_cast<ScoreComponent*>(component)->value
                                        : entity.score().value;
        }));
    constexpr int kLive = 50;
    int peak = 0;
    for (int generation = 0; generation < 2000; ++generation) {
        std::vector<TestEntity*> made;
        for (int i = 0; i < kLive; ++i) {
            TestEntity* entity = context.CreateEntity();
            entity->ReplaceScore("", generation * kLive + i);
            made.push_back(entity);
        }
        // Some are destroyed while the event system still holds them.
        for (int i = 0; i < kLive / 2; ++i) {
            made[static_cast<std::size_t>(i)]->Destroy();
        }
        events.Execute();
        for (int i = kLive / 2; i < kLive; ++i) {
            made[static_cast<std::size_t>(i)]->Destroy();
        }
        if (generation == 0) {
            peak = context.entityObjectCount();
        }
        ASSERT_EQ(context.entityObjectCount(), peak) << "generation " << generation;
    }
    EXPECT_EQ(peak, kLive);
    EXPECT_EQ(scored.count(), 0);
    EXPECT_EQ(context.reusableEntitiesCount(), kLive);
}

// Entity objects are made in blocks as ids grow: across several blocks every
// entity stays where it was made and is found again by its id.
TEST(LiveEntityTablesTest, EntitiesStayAtTheirObjectsAcrossSeveralBlocks) {
    TestContext context;
    constexpr int kMany = 10000;
    std::vector<TestEntity*> made;
    for (int i = 0; i < kMany; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->ReplaceScore("", i);
    }
    for (int i = 0; i < kMany; ++i) {
        TestEntity* entity = made[static_cast<std::size_t>(i)];
        ASSERT_EQ(entity->id(), i);
        ASSERT_EQ(&context.entityWithId(i), entity);
        ASSERT_EQ(entity->score().value, i);
    }
}

// A group that nobody reads drops the holes of its removals as entities join,
// and its members keep their joining order and their places through that.
TEST(LiveEntityTablesTest, AGroupNobodyReadsKeepsItsMembersRightAcrossItsHoles) {
    TestContext context;
    auto& scored = context.GetGroup(ScoreMatcher());
    std::vector<TestEntity*> made;
    for (int i = 0; i < 10; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->ReplaceScore("", i);
    }
    // More holes than members, then joins: the first join drops the holes.
    for (int i : {0, 1, 2, 4, 6, 8}) {
        made[static_cast<std::size_t>(i)]->Destroy();
    }
    for (int i = 10; i < 13; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->ReplaceScore("", i);
    }
    // A member that moved when the holes went leaves from its new place.
    made[5]->Destroy();
    std::vector<int> scores;
    for (TestEntity* member : scored.entities()) {
        scores.push_back(member->score().value);
    }
    EXPECT_EQ(scores, (std::vector<int>{3, 7, 9, 10, 11, 12}));
    EXPECT_EQ(scored.count(), 6);
}

}  // namespace
}  // namespace framework_test
