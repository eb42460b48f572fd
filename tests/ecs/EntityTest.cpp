/*
 * Follows a Game entity from creation through component changes to its destruction and reuse.
 * Groups report joins and leaves to a GroupEventLog, and the tests compare the recorded order,
 * indices and component addresses. The second half covers ownership: the context and outside
 * owners each hold an entity, and its object is handed out again only when the last of them has
 * released it. The fixture makes new contexts for each test, so creation indices start at 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ecs/framework/EcsException.h"
#include "ecs/framework/IGroupObserver.h"
#include "generated/Contexts.h"

namespace {

// Records every group event it is told of, with the index and component object.
struct GroupEventLog : ecs::IGroupObserver {
    struct Event {
        bool added;
        int index;
        ecs::IComponent* component;
    };
    // Joins and leaves go into one vector, which keeps their relative order. The event mask given
    // to AddObserver decides which of the two calls arrive.
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int index, ecs::IComponent* component) override {
        events.push_back({true, index, component});
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int index, ecs::IComponent* component) override {
        events.push_back({false, index, component});
    }
    std::vector<Event> events;
};

class EntityTest : public ::testing::Test {
  protected:
    Contexts contexts;
    // Bound to a part of contexts, so it must be declared after it: members are initialised in
    // declaration order.
    GameContext& game = contexts.game();
};

TEST_F(EntityTest, AddingAPresentOrRemovingAnAbsentComponentIsAnError) {
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({1, 2, 3});
    EXPECT_THROW(entity->AddPosition({4, 5, 6}), ecs::EcsException);
    // The failed add must leave the first value in place, so x is still 1 and not 4.
    EXPECT_FLOAT_EQ(entity->position().Value.x, 1.0f);
    EXPECT_THROW(entity->RemoveRotation(), ecs::EcsException);
    entity->Destroy();
    // A destroyed entity rejects further changes by throwing, and a second Destroy counts as one.
    EXPECT_THROW(entity->AddRotation({}), ecs::EcsException);
    EXPECT_THROW(entity->Destroy(), ecs::EcsException);
}

TEST_F(EntityTest, ReplaceOfAnAbsentComponentAddsIt) {
    GameEntity* entity = game.CreateEntity();
    GroupEventLog log;
    // The observer joins before the entity has a position, so the log sees the whole replace: one
    // join and no leave before it.
    game.GetGroup(GameMatcher::Position()).AddObserver(log, ecs::GroupEvent::AddedOrRemoved);
    entity->ReplacePosition({1, 0, 0});
    ASSERT_TRUE(entity->hasPosition());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(log.events[0].added);
}

// A replace, even with an equal value, is a leave with the old object and a join with the new one.
TEST_F(EntityTest, ReplaceWithAnEqualValueIsAnnouncedAsLeaveAndJoin) {
    GameEntity* entity = game.CreateEntity();
    entity->AddPosition({1, 2, 3});
    ecs::IComponent* old_component = entity->GetComponent(GameComponentsLookup::Position);
    GroupEventLog log;
    // The observer is also what makes the two objects differ. ReplaceInPlaceTest expects a replace
    // to write into the existing object while no observer is shown components.
    game.GetGroup(GameMatcher::Position()).AddObserver(log, ecs::GroupEvent::AddedOrRemoved);

    entity->ReplacePosition({1, 2, 3});
    ecs::IComponent* new_component = entity->GetComponent(GameComponentsLookup::Position);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_FALSE(log.events[0].added);
    EXPECT_EQ(log.events[0].component, old_component);
    EXPECT_TRUE(log.events[1].added);
    EXPECT_EQ(log.events[1].component, new_component);
    EXPECT_NE(new_component, old_component);
    // The old object went back to its pool and serves the next replace.
    entity->ReplacePosition({0, 0, 0});
    EXPECT_EQ(entity->GetComponent(GameComponentsLookup::Position), old_component);
}

TEST_F(EntityTest, DestroyRemovesComponentsInAscendingOrderEachWithItsEvent) {
    GameEntity* entity = game.CreateEntity();
    // Indexes from the first to the last word of the entity's presence bits, added out of order.
    entity->AddWall(false, 1);
    entity->AddScale({});
    entity->AddBall(1);
    entity->AddPosition({});
    entity->AddAsset("ball");
    GroupEventLog log;
    // The entity stays in this group while it has at least one of the three. Ball and Position go
    // first and cause no event; removing Scale ends the membership.
    game.GetGroup(GameMatcher::AnyOf({GameComponentsLookup::Ball, GameComponentsLookup::Position,
                                      GameComponentsLookup::Scale}))
        .AddObserver(log, ecs::GroupEvent::AddedOrRemoved);
    GroupEventLog removals;
    const std::vector<int> ascending{GameComponentsLookup::Asset, GameComponentsLookup::Ball,
                                     GameComponentsLookup::Position, GameComponentsLookup::Scale,
                                     GameComponentsLookup::Wall};
    for (int index : ascending) {
        // One group per component, all reporting to the same log, so the log shows the order of
        // removal across the groups.
        game.GetGroup(GameMatcher::AllOf({index})).AddObserver(removals, ecs::GroupEvent::Removed);
    }
    auto& group = game.GetGroup(GameMatcher::Ball());
    ASSERT_EQ(group.count(), 1);

    entity->Destroy();
    ASSERT_EQ(log.events.size(), 1u);  // the any-of group is left once, at the last component
    EXPECT_EQ(log.events[0].index, GameComponentsLookup::Scale);
    std::vector<int> removed;
    for (const GroupEventLog::Event& event : removals.events) {
        removed.push_back(event.index);
    }
    EXPECT_EQ(removed, ascending);
    EXPECT_EQ(group.count(), 0);
    EXPECT_EQ(game.count(), 0);
}

TEST_F(EntityTest, DestroyedEntityIsReusedOnlyAfterEveryOwnerReleasesIt) {
    GameEntity* first = game.CreateEntity();
    EXPECT_EQ(first->creationIndex(), 0);
    // An owner is known by its address alone, so any object can serve and its value does not
    // matter.
    const int owner = 0;
    first->Retain(&owner);
    first->Destroy();
    // Destroy gives up the context's own hold, but the outside owner keeps the object from being
    // reused.
    EXPECT_EQ(game.retainedEntitiesCount(), 1);

    GameEntity* second = game.CreateEntity();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->creationIndex(), 1);

    first->Release(&owner);
    EXPECT_EQ(game.retainedEntitiesCount(), 0);
    EXPECT_EQ(game.reusableEntitiesCount(), 1);
    GameEntity* third = game.CreateEntity();
    EXPECT_EQ(third, first);
    // The creation index counts creations, not objects: the reused object had 0, the second entity
    // took 1, so it now gets 2.
    EXPECT_EQ(third->creationIndex(), 2);
    EXPECT_TRUE(third->isEnabled());
    EXPECT_FALSE(third->hasPosition());
}

TEST_F(EntityTest, RetainTwiceByOneOwnerOrReleaseByAStrangerIsAnError) {
    GameEntity* entity = game.CreateEntity();
    const int owner = 0;
    // Equal in value to owner but at another address, hence a different owner.
    const int stranger = 0;
    entity->Retain(&owner);
    EXPECT_THROW(entity->Retain(&owner), ecs::EcsException);
    EXPECT_THROW(entity->Release(&stranger), ecs::EcsException);
    // Neither failed call may change the count.
    EXPECT_EQ(entity->retainCount(), 2);  // the context and the owner
    entity->Release(&owner);
    EXPECT_THROW(entity->Release(&owner), ecs::EcsException);
    EXPECT_EQ(entity->retainCount(), 1);
}

// Owners beyond the first few are kept apart; releasing in any order must keep the rest.
TEST_F(EntityTest, ManyOwnersReleasedInAnyOrder) {
    GameEntity* entity = game.CreateEntity();
    const int owners[7] = {};
    // The loop variable must be a reference. A copy could have the same address in every round,
    // and the second Retain would then throw.
    for (const int& owner : owners) {
        entity->Retain(&owner);
    }
    EXPECT_THROW(entity->Retain(&owners[6]), ecs::EcsException);
    // Seven owners and the context make 8.
    EXPECT_EQ(entity->retainCount(), 8);
    // Takes owners from the middle, the front and the end, so gaps must close without losing 2, 3
    // and 4.
    for (int position : {1, 5, 0, 6}) {
        entity->Release(&owners[position]);
        EXPECT_FALSE(entity->IsOwner(&owners[position]));
    }
    for (int position : {2, 3, 4}) {
        EXPECT_TRUE(entity->IsOwner(&owners[position]));
    }
    EXPECT_TRUE(entity->IsOwner(&game));
    entity->Destroy();
    // The context let go at Destroy, so three holds are left. The entity becomes reusable with the
    // release of owner 3, the last in this list.
    for (int position : {4, 2, 3}) {
        EXPECT_EQ(game.reusableEntitiesCount(), 0);  // an owner still holds it
        entity->Release(&owners[position]);
    }
    EXPECT_EQ(entity->retainCount(), 0);
    EXPECT_EQ(game.CreateEntity(), entity);
}

TEST_F(EntityTest, PrintsWithComponentNames) {
    GameEntity* entity = game.CreateEntity();
    entity->AddBall(1);
    entity->AddPosition({});
    // The names come without the "Component" ending of the classes, Ball before Position as in
    // index order.
    EXPECT_EQ(entity->ToString(), "Entity_0(Ball, Position)");
    EXPECT_EQ(game.ToString(), "Game");
}

}  // namespace
