/*
 * Runs the view systems over plain templates and follows an entity's view through its life: given
 * an object from the pool when it has an asset, moved with position and rotation, and released
 * when the view is removed or the entity destroyed. Changes made to an entity take effect at the
 * next world.Step(), so the tests alternate between changing and stepping. Released objects are
 * reused, which is why several tests check that an old entity has lost its hold on them.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "PlainViews.h"
#include "engine/scene/Scene.h"
#include "presentation/EntityLink.h"
#include "presentation/PoolController.h"

namespace {

// Position and rotation are in place before the step that makes the view, so the object starts out
// where the entity is.
GameEntity& MakeBall(GameContext& game, glm::vec3 position) {
    GameEntity& entity = *game.CreateEntity();
    entity.AddPosition(position);
    entity.AddRotation(glm::vec3(0.0F));
    entity.AddAsset("Ball");
    return entity;
}

// Compares with a tolerance, since directions derived from a rotation carry rounding errors.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

}  // namespace

TEST(ViewSystems, FirstViewMakesAnObjectAndTheNextReusesIt) {
    PlainViews world;
    GameEntity& first = MakeBall(world.game(), {1.0F, 0.0F, 2.0F});
    world.Step();

    ASSERT_TRUE(first.hasView());
    engine::SceneObject& object = TestWorld::ObjectOf(first);
    EXPECT_EQ(object.name(), "Ball");
    EXPECT_EQ(object.transform().parent(), &world.scene().Find("Views")->transform());
    EXPECT_EQ(object.transform().parent()->sceneObject().name(), "Views");
    EXPECT_EQ(EntityLink::LinkedEntity(object), &first);
    ExpectNear(object.transform().position(), {1.0F, 0.0F, 2.0F});

    first.isDestroyed(true);
    world.Step();
    EXPECT_FALSE(object.activeSelf());
    // The link must be gone before the object is reused, because linking an object that is still
    // linked throws.
    EXPECT_EQ(EntityLink::LinkedEntity(object), nullptr);
    EXPECT_EQ(world.pools().PooledCount("Ball"), 1u);
    EXPECT_EQ(world.game().count(), 0);

    GameEntity& second = MakeBall(world.game(), {-3.0F, 0.0F, 1.0F});
    world.Step();
    // The second ball gets the pooled object, not a new one, and must carry nothing over from the
    // first.
    EXPECT_EQ(&TestWorld::ObjectOf(second), &object);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(EntityLink::LinkedEntity(object), &second);
    ExpectNear(object.transform().position(), {-3.0F, 0.0F, 1.0F});
}

TEST(ViewSystems, FollowsPositionAndRotationAndStartsFromTheLatestValues) {
    PlainViews world;
    GameEntity& entity = MakeBall(world.game(), {0.0F, 0.0F, 0.0F});
    // Changed before its view exists: the view starts from these.
    entity.ReplacePosition({2.0F, 0.5F, -1.0F});
    entity.ReplaceRotation({0.0F, 90.0F, 0.0F});
    world.Step();
    engine::Transform& transform = TestWorld::ObjectOf(entity).transform();
    ExpectNear(transform.position(), {2.0F, 0.5F, -1.0F});
    // A heading of 90 degrees turns forward (+z) to +x.
    ExpectNear(transform.forward(), {1.0F, 0.0F, 0.0F});

    entity.ReplacePosition({-1.0F, 0.0F, 4.0F});
    entity.ReplaceRotation({0.0F, 180.0F, 0.0F});
    // The view exists by now, so these values arrive as changes and not as its starting state.
    world.Step();
    ExpectNear(transform.position(), {-1.0F, 0.0F, 4.0F});
    ExpectNear(transform.forward(), {0.0F, 0.0F, -1.0F});
}

TEST(ViewSystems, EntityGivenAssetAndDestroyedInOneFrameGetsAViewThatGoesBackAtOnce) {
    PlainViews world;
    GameEntity& entity = MakeBall(world.game(), {0.0F, 0.0F, 0.0F});
    entity.isDestroyed(true);
    world.Step();

    // A single step both made the view and returned it, so the pool holds an object that was not
    // there before.
    EXPECT_EQ(world.pools().PooledCount("Ball"), 1u);
    EXPECT_EQ(world.game().count(), 0);
    // Once the collectors that saw its components go have run, nothing holds the
    // entity: the view let it go.
    world.Step();
    EXPECT_EQ(entity.retainCount(), 0);
}

TEST(ViewSystems, ReplacingAssetMakesNoSecondView) {
    PlainViews world;
    GameEntity& entity = MakeBall(world.game(), {0.0F, 0.0F, 0.0F});
    world.Step();
    IView* view = entity.view().IView;
    // The count is taken once the view exists, so a second object made by the replace would show
    // up as a difference.
    const std::size_t objects = world.scene().objectCount();

    entity.ReplaceAsset("Ball");
    world.Step();
    EXPECT_EQ(entity.view().IView, view);
    EXPECT_EQ(world.scene().objectCount(), objects);

    // Renamed since: the object still goes back to the pool it was made for.
    entity.ReplaceAsset("Pop");
    world.Step();
    entity.isDestroyed(true);
    world.Step();
    EXPECT_EQ(world.pools().PooledCount("Ball"), 1u);
    // The asset's current name is not used on return; otherwise the object would be filed under
    // Pop and later come out as the wrong kind.
    EXPECT_EQ(world.pools().PooledCount("Pop"), 0u);
}

TEST(ViewSystems, TemplateWithoutViewIsABrokenInvariant) {
    PlainViews world;
    GameEntity& entity = *world.game().CreateEntity();
    entity.AddAsset("Bare");
    // The step itself dies, as the view is made there; the message names the asset whose template
    // lacks one.
    EXPECT_DEATH(world.Step(), "The template of \"Bare\" has no view behaviour");
}

TEST(ViewSystems, LosingTheViewReleasesItAndTheEntityNoLongerMovesTheObject) {
    PlainViews world;
    GameEntity& kept = MakeBall(world.game(), {1.0F, 0.0F, 1.0F});
    world.Step();
    engine::SceneObject& object = TestWorld::ObjectOf(kept);

    // A replaced View is not a lost one.
    kept.ReplaceView(kept.view().IView);
    world.Step();
    EXPECT_TRUE(object.activeSelf());

    kept.RemoveView();
    world.Step();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(EntityLink::LinkedEntity(object), nullptr);
    // Only the context's own retain is left: the link released its one.
    EXPECT_EQ(kept.retainCount(), 1);

    // The object now shows another entity; the old one must not reach it.
    GameEntity& shown = MakeBall(world.game(), {-2.0F, 0.0F, 0.0F});
    world.Step();
    ASSERT_EQ(&TestWorld::ObjectOf(shown), &object);
    // Moving and destroying the old entity try both ways in which it could still affect the
    // object: through a leftover position listener or through a second return to the pool.
    kept.ReplacePosition({4.0F, 0.0F, 4.0F});
    kept.isDestroyed(true);
    world.Step();
    ExpectNear(object.transform().position(), {-2.0F, 0.0F, 0.0F});
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(EntityLink::LinkedEntity(object), &shown);
}
