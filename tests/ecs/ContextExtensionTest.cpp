/*
 * Exercises the lookups that find a game entity by collider, merge slot index, pop index or circle
 * index. Each test changes components on entities of a fresh Contexts and then asks the lookup
 * again, so it shows that the indexes follow additions, replacements, removals, destroyed flags
 * and destruction without any refresh call. Single-entity lookups answer null when nothing
 * matches, while the circle lookup answers an empty list.
 */
#include <gtest/gtest.h>

#include <array>

#include "ecs/ContextExtension.h"
#include "ecs/framework/EcsException.h"
#include "generated/Contexts.h"

namespace {

class ContextExtensionTest : public ::testing::Test {
  protected:
    // The lookups only compare collider addresses, so any distinct addresses serve.
    engine::Collider* FakeCollider(std::size_t i) {
        // The result points at a char, so it may be compared but never dereferenced. The index
        // must stay below 4, the size of storage_.
        return reinterpret_cast<engine::Collider*>(&storage_[i]);
    }

    Contexts contexts;
    // Refers into contexts, which must therefore be declared first, as members are initialised in
    // declaration order.
    GameContext& game = contexts.game();

  private:
    std::array<char, 4> storage_{};
};

TEST_F(ContextExtensionTest, ColliderLookupAnswersOnlyLiveUnflaggedEntities) {
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(game, FakeCollider(0)), nullptr);
    GameEntity* wall = game.CreateEntity();
    wall->AddCollider(FakeCollider(0));
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(game, FakeCollider(0)), wall);
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(game, FakeCollider(1)), nullptr);

    // The entity is still alive and still has its collider here; the flag alone hides it from the
    // lookup.
    wall->isDestroyed(true);
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(game, FakeCollider(0)), nullptr);
    // A new entity may take over the collider of one flagged destroyed.
    GameEntity* next = game.CreateEntity();
    next->AddCollider(FakeCollider(0));
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(game, FakeCollider(0)), next);
    next->Destroy();
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(game, FakeCollider(0)), nullptr);
}

TEST_F(ContextExtensionTest, ReplacingTheKeyMovesTheEntity) {
    GameEntity* slot = game.CreateEntity();
    slot->AddMergeSlot(3);
    slot->ReplaceMergeSlot(5);
    EXPECT_EQ(ContextExtension::GetMergeSlotWithIndex(game, 3), nullptr);
    // Key 3 must stop answering as soon as 5 starts, or a stale key would still lead to the
    // entity.
    EXPECT_EQ(ContextExtension::GetMergeSlotWithIndex(game, 5), slot);

    GameEntity* pop = game.CreateEntity();
    pop->AddPopMergeIndex(1);
    pop->ReplacePopMergeIndex(2);
    EXPECT_EQ(ContextExtension::GetSlotPopWithIndex(game, 1), nullptr);
    EXPECT_EQ(ContextExtension::GetSlotPopWithIndex(game, 2), pop);
    pop->RemovePopMergeIndex();
    EXPECT_EQ(ContextExtension::GetSlotPopWithIndex(game, 2), nullptr);
}

TEST_F(ContextExtensionTest, SecondEntityWithAPresentPrimaryKeyIsAnError) {
    game.CreateEntity()->AddMergeSlot(0);
    GameEntity* second = game.CreateEntity();
    // Zero is a key like the others, so a second entity with slot 0 clashes with the first.
    EXPECT_THROW(second->AddMergeSlot(0), ecs::EcsException);
}

TEST_F(ContextExtensionTest, CircleLookupIsASetThatIsEmptyWhenNoneMatch) {
    EXPECT_TRUE(ContextExtension::GetCircleHolesWithIndex(game, 4).empty());
    GameEntity* a = game.CreateEntity();
    GameEntity* b = game.CreateEntity();
    GameEntity* c = game.CreateEntity();
    a->AddObstacleCircleIndex(4, 0);
    b->AddObstacleCircleIndex(4, 1);
    c->AddObstacleCircleIndex(7, 0);
    EXPECT_EQ(ContextExtension::GetCircleHolesWithIndex(game, 4), (std::vector<GameEntity*>{a, b}));

    a->isDestroyed(true);
    // With a flagged and b moved to 7, key 4 has no entities left. The list for 7 is {c, b}: c had
    // that key first, although b was created earlier.
    b->ReplaceObstacleCircleIndex(7, 1);
    EXPECT_TRUE(ContextExtension::GetCircleHolesWithIndex(game, 4).empty());
    EXPECT_EQ(ContextExtension::GetCircleHolesWithIndex(game, 7), (std::vector<GameEntity*>{c, b}));
}

TEST_F(ContextExtensionTest, IndexesAreRegisteredUnderTheirNames) {
    for (std::string_view name :
         {Contexts::Collider, Contexts::Circle, Contexts::MergeSlot, Contexts::PopSlot}) {
        EXPECT_EQ(game.GetEntityIndex(name).name(), name);
    }
    EXPECT_THROW((void)game.GetEntityIndex("Nothing"), ecs::EcsException);
}

}  // namespace
