#include <gtest/gtest.h>

#include <vector>

#include "TestContext.h"
#include "ecs/framework/IGroupObserver.h"

namespace framework_test {
namespace {

// Keeps the component objects a group shows, with the score they held when shown.
struct ShownComponents : ecs::IGroupObserver {
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) override {
        Keep(component);
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) override {
        Keep(component);
    }
    void Keep(ecs::IComponent* component) {
        objects.push_back(component);
        values.push_back(static_cast<ScoreComponent*>(component)->value);
    }
    std::vector<ecs::IComponent*> objects;
    std::vector<int> values;
};

class ReplaceInPlaceTest : public ::testing::Test {
  protected:
    TestContext context;
    TestEntity* entity = context.CreateEntity();
};

TEST_F(ReplaceInPlaceTest, WritesInPlaceWhileOnlyCollectorsFollowTheIndex) {
    entity->ReplaceScore("a", 1);
    auto collector = context.CreateCollector(ScoreMatcher());
    const ecs::IComponent* first = entity->GetComponent(Index::Score);
    const auto pooled = context.componentPool(Index::Score).size();

    entity->ReplaceScore("b", 2);
    EXPECT_EQ(entity->GetComponent(Index::Score), first);
    EXPECT_EQ(entity->score().value, 2);
    EXPECT_EQ(context.componentPool(Index::Score).size(), pooled);
    EXPECT_EQ(collector->count(), 1);  // the replace still counts as a change
}

TEST_F(ReplaceInPlaceTest, AWriteInPlaceReachesExactlyTheCollectorsWatchingAGroupThatHoldsTheEntity) {
    entity->ReplaceScore("a", 1);
    TestEntity* unscored = context.CreateEntity();
    unscored->AddComponent(Index::Other, context.MakeComponent<OtherComponent>(Index::Other));
    // Made before the second group exists, so that group's arrival must reach it too.
    auto onScore = context.CreateCollector(ScoreMatcher(), ecs::GroupEvent::AddedOrRemoved);
    const ecs::Matcher both = ecs::Matcher::AllOf({Index::Score, Index::Other});
    auto onBoth = context.CreateCollector(both);
    auto onEither = context.CreateCollector(ecs::Matcher::AnyOf({Index::Score, Index::Other}));
    onScore->ClearCollectedEntities();
    onEither->ClearCollectedEntities();

    entity->ReplaceScore("b", 2);
    EXPECT_EQ(onScore->count(), 1);   // watching both events of its group, still collected once
    EXPECT_EQ(onEither->count(), 1);  // a second group over the index
    EXPECT_EQ(onBoth->count(), 0);    // its group does not hold the entity

    onScore->Deactivate();
    onEither->ClearCollectedEntities();
    entity->ReplaceScore("c", 3);
    EXPECT_EQ(onScore->count(), 0);
    EXPECT_EQ(onEither->count(), 1);

    onScore->Activate();
    onEither.reset();  // a destroyed collector is dropped from the list
    entity->ReplaceScore("d", 4);
    EXPECT_EQ(onScore->count(), 1);
    EXPECT_EQ(entity->score().value, 4);

    // A group over the index that leaves out Other does not hold an entity that has it.
    ecs::Matcher withoutOther = ecs::Matcher::AllOf({Index::Score});
    withoutOther.NoneOf({Index::Other});
    auto onScoreWithoutOther = context.CreateCollector(withoutOther);
    unscored->ReplaceScore("e", 5);
    unscored->ReplaceScore("e", 6);  // written in place
    EXPECT_EQ(onScoreWithoutOther->count(), 0);
    entity->ReplaceScore("f", 6);
    EXPECT_EQ(onScoreWithoutOther->count(), 1);
}

TEST_F(ReplaceInPlaceTest, SwapsPooledObjectsWhileAnObserverIsShownComponents) {
    entity->ReplaceScore("a", 1);
    ShownComponents shown;
    // Any group over the index counts, not only the one with the index alone.
    auto& group = context.GetGroup(ecs::Matcher::AnyOf({Index::Score, Index::Other}));
    group.AddObserver(shown, ecs::GroupEvent::AddedOrRemoved);

    entity->ReplaceScore("b", 2);
    ASSERT_EQ(shown.objects.size(), 2u);
    EXPECT_NE(shown.objects[0], shown.objects[1]);
    EXPECT_EQ(shown.values, (std::vector<int>{1, 2}));  // the old object keeps the old value
    EXPECT_EQ(static_cast<ScoreComponent*>(shown.objects[0])->value, 1);

    // Once the observer leaves, replaces write in place again.
    group.RemoveObserver(shown);
    const ecs::IComponent* current = entity->GetComponent(Index::Score);
    entity->ReplaceScore("c", 3);
    EXPECT_EQ(entity->GetComponent(Index::Score), current);
}

TEST_F(ReplaceInPlaceTest, ReplaceOfAnAbsentComponentStillAddsAPooledOne) {
    ShownComponents shown;
    context.GetGroup(ScoreMatcher()).AddObserver(shown, ecs::GroupEvent::Added);
    entity->ReplaceScore("a", 1);
    ASSERT_EQ(shown.objects.size(), 1u);
    EXPECT_EQ(shown.objects[0], entity->GetComponent(Index::Score));
}

}  // namespace
}  // namespace framework_test
