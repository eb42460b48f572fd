/*
 * Exercises the object pool and the link between scene objects and entities directly, without
 * running the view systems. Get takes the object returned last or makes a new one from its
 * template, and Return deactivates it and keeps it under its name. A link holds a retain on its
 * entity until Unlink, so both halves must be paired. Misuse ends the process in the pool but
 * throws in the link.
 */
#include <gtest/gtest.h>

#include "PlainViews.h"
#include "ecs/framework/EcsException.h"
#include "engine/scene/Scene.h"
#include "presentation/EntityLink.h"
#include "presentation/PoolController.h"

TEST(PoolController, ReusesReturnedObjectsLastInFirstOut) {
    PlainViews world;
    engine::SceneObject& first = world.pools().Get("Ball");
    engine::SceneObject& second = world.pools().Get("Ball");
    ASSERT_NE(&first, &second);
    EXPECT_EQ(first.name(), "Ball");

    world.pools().Return("Ball", first);
    world.pools().Return("Ball", second);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(world.pools().PooledCount("Ball"), 2u);

    // Second was returned last, so it comes out first.
    EXPECT_EQ(&world.pools().Get("Ball"), &second);
    EXPECT_EQ(&world.pools().Get("Ball"), &first);
    EXPECT_TRUE(first.activeSelf());
    // Empty again: the next one is made new.
    engine::SceneObject& third = world.pools().Get("Ball");
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &second);
}

TEST(PoolController, NeverPoolsPlayerObjects) {
    PlainViews world;
    world.templates().Register("Player", [](engine::SceneObject&) {});
    engine::SceneObject& player = world.pools().Get("Player");
    world.pools().Return("Player", player);
    // A player object is destroyed on return, so the next Get of that name cannot hand out a used
    // one.
    EXPECT_TRUE(player.isDestroyed());
    EXPECT_EQ(world.pools().PooledCount("Player"), 0u);
}

TEST(PoolController, UnknownNamesAreBrokenInvariants) {
    PlainViews world;
    // A death test runs its statement in a child process, so the world here stays usable for the
    // second check.
    EXPECT_DEATH((void)world.pools().Get("NoSuchAsset"), "No template is registered for asset 'NoSuchAsset'");
    engine::SceneObject& stray = world.scene().CreateObject("Stray");
    // Nothing was ever taken under this name, so there is no pool to return to.
    EXPECT_DEATH(world.pools().Return("Stray", stray), "No pool for \"Stray\"");
}

TEST(PoolController, DestroyedObjectsLeaveTheirPool) {
    {
        PlainViews world;
        engine::SceneObject& kept = world.pools().Get("Ball");
        engine::SceneObject& doomed = world.pools().Get("Ball");
        world.pools().Return("Ball", kept);
        world.pools().Return("Ball", doomed);
        // Doomed was returned last and would be next out. If the pool kept it, the Get below would
        // hand over a dead object in place of kept.
        world.scene().Destroy(doomed);
        world.scene().FlushDestroyed();
        EXPECT_EQ(world.pools().PooledCount("Ball"), 1u);
        EXPECT_EQ(&world.pools().Get("Ball"), &kept);
        world.pools().Return("Ball", kept);
    }
    // The scene that held the pooled objects is gone; a new one starts with empty pools.
    PlainViews world;
    EXPECT_EQ(world.pools().PooledCount("Ball"), 0u);
    engine::SceneObject& fresh = world.pools().Get("Ball");
    EXPECT_EQ(&fresh.scene(), &world.scene());
}

TEST(EntityLink, RetainsWhileLinkedAndRefusesDoubleLinkOrUnlink) {
    PlainViews world;
    GameEntity& entity = *world.game().CreateEntity();
    GameEntity& other = *world.game().CreateEntity();
    engine::SceneObject& object = world.scene().CreateObject("Linked");

    // Unlinking an object that was never linked is refused just like unlinking twice.
    EXPECT_THROW(EntityLink::Unlink(object), ecs::EcsException);
    EntityLink::Link(object, entity);
    EXPECT_EQ(EntityLink::LinkedEntity(object), &entity);
    EXPECT_EQ(entity.retainCount(), 2);  // the context and the link
    EXPECT_THROW(EntityLink::Link(object, other), ecs::EcsException);
    // The refused link must not retain the second entity, since no Unlink would later release it.
    EXPECT_EQ(other.retainCount(), 1);

    EntityLink::Unlink(object);
    EXPECT_EQ(EntityLink::LinkedEntity(object), nullptr);
    EXPECT_EQ(entity.retainCount(), 1);
    EXPECT_THROW(EntityLink::Unlink(object), ecs::EcsException);
    // Free again for the next entity, as a pooled object is.
    EntityLink::Link(object, other);
    EXPECT_EQ(EntityLink::LinkedEntity(object), &other);
    EntityLink::Unlink(object);
}
