#include <gtest/gtest.h>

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

}  // namespace
}  // namespace framework_test
