/*
 * Checks how view objects follow their entities, from creation through change to their return to
 * the pool. Each test gives an entity an Asset and calls Step, which runs the view systems, the
 * listeners and the cleanup, after which ViewOf can reach the behaviour. Step does not advance
 * engine time, so animations progress only in RunFrames. Tests of the pop-in therefore use both:
 * Step to deliver a component change, RunFrames to let the animation play.
 */
#include <gtest/gtest.h>

#include "config/Layers.h"
#include "ecs/ContextExtension.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "presentation/PoolController.h"
#include "simulation/views/BallBehaviour.h"
#include "simulation/views/PopBehaviour.h"
#include "simulation/views/PopToCarryBehaviour.h"
#include "support/TestWorld.h"

namespace {

TEST(BallBehaviour, ShowsTheBallFollowsItAndGoesBackToItsPool) {
    TestWorld world(TestWorld::Board(TestWorld::Systems::Views));
    GameEntity& ball = world.AddBall(glm::vec3(1.0F, 0.0F, 2.0F), glm::vec3(1.0F, 0.0F, 0.0F), 2);
    ball.AddAsset("Ball");
    world.Step();

    BallBehaviour& view = TestWorld::ViewOf<BallBehaviour>(ball);
    EXPECT_EQ(view.transform().position(), glm::vec3(1.0F, 0.0F, 2.0F));
    EXPECT_EQ(view.transform().localScale(), glm::vec3(0.5F));
    EXPECT_EQ(view.meshRenderer().material(), "BallMaterials[2]");
    // The collider lookup leads back to the ball, which is how a physics hit is turned into an
    // entity.
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(world.game(), &view.collider()), &ball);

    ball.ReplacePosition(glm::vec3(3.0F, 0.0F, 4.0F));
    world.Step();
    EXPECT_EQ(view.transform().position(), glm::vec3(3.0F, 0.0F, 4.0F));

    // Taken while the ball still has its view, since ViewOf goes through the entity's View
    // component and cannot be used after the destroy.
    engine::SceneObject& object = view.sceneObject();
    ball.isDestroyed(true);
    world.Step();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(world.pools().PooledCount("Ball"), 1U);

    // The pooled object shows the next ball, with that ball's colour.
    GameEntity& next = world.AddBall(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F), 5);
    next.AddAsset("Ball");
    world.Step();
    // Compares addresses: the very same object came back from the pool, which is also why the
    // older view reference can be used below.
    EXPECT_EQ(&TestWorld::ViewOf<BallBehaviour>(next).sceneObject(), &object);
    EXPECT_EQ(view.meshRenderer().material(), "BallMaterials[5]");
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(world.game(), &view.collider()), &next);
}

TEST(PopBehaviour, PopsInStacksByCountAndIgnoresScaleChangesUntilThePopInEnds) {
    TestWorld world(TestWorld::Board(TestWorld::Systems::Views));
    GameEntity& pop = world.AddPop(glm::vec3(1.0F, 0.0F, 1.0F), 1.2F, 1500);
    // AddPop creates the pop with colour 0; this picks the material index checked below.
    pop.ReplacePop(1);
    pop.AddPopCountIndex(3);
    pop.AddAsset("Pop");
    world.Step();

    PopBehaviour& view = TestWorld::ViewOf<PopBehaviour>(pop);
    EXPECT_EQ(view.transform().position(), glm::vec3(1.0F, 0.0F, 1.0F));
    // The pop-in starts at 0.5 whatever the target scale, and no engine frame has run yet to move
    // it on towards 1.2.
    EXPECT_EQ(view.transform().localScale(), glm::vec3(0.5F));
    // 1500 is shortened to thousands with one decimal; below, 2000 reads 2K without a decimal and
    // 10 stays as it is.
    EXPECT_EQ(view.text().text(), "1.5K");
    EXPECT_EQ(view.meshRenderer().material(), "PopMaterials[1]");
    // The height is size * count index * 0.5, here 1.2 * 3 * 0.5 = 1.8, so pops with a higher
    // index stand higher in the stack.
    EXPECT_NEAR(view.meshRenderer().transform().localPosition().y, 1.2F * 3.0F * 0.5F, 1e-6F);
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(world.game(), &view.collider()), &pop);

    // Delivered before any engine frame, so the pop-in is still under way. If it were applied or
    // remembered, the scale after the animation would be 0.3 and not 1.2.
    pop.ReplaceScale(glm::vec3(0.3F));
    world.Step();
    world.RunFrames(20);  // past the 0.2 s pop-in
    EXPECT_NEAR(view.transform().localScale().x, 1.2F, 1e-5F) << "the change during the pop-in is dropped";

    // The same value again, now that the pop-in is over, is applied within one Step.
    pop.ReplaceScale(glm::vec3(0.3F));
    world.Step();
    EXPECT_EQ(view.transform().localScale(), glm::vec3(0.3F));
}

TEST(PopBehaviour, AReusedViewStartsItsOwnPopIn) {
    TestWorld world(TestWorld::Board(TestWorld::Systems::Views));
    GameEntity& first = world.AddPop(glm::vec3(0.0F), 1.0F, 10);
    first.AddPopCountIndex(0);
    first.AddAsset("Pop");
    world.Step();
    // Destroyed before any engine frame runs, so the first pop goes back to the pool with its
    // pop-in unfinished.
    first.isDestroyed(true);
    world.Step();

    GameEntity& second = world.AddPop(glm::vec3(2.0F, 0.0F, 0.0F), 2.0F, 20);
    second.AddPopCountIndex(1);
    second.AddAsset("Pop");
    world.Step();
    // 20 frames of 1/60 s are about 0.33 s, enough for a full pop-in. One left over from the first
    // pop would aim at 1, not at the 2 expected here.
    world.RunFrames(20);

    PopBehaviour& view = TestWorld::ViewOf<PopBehaviour>(second);
    EXPECT_NEAR(view.transform().localScale().x, 2.0F, 1e-5F);
    EXPECT_EQ(view.text().text(), "20");
}

TEST(PopToCarryBehaviour, IsPickedByThePointerLayerAndRelabelsOnANewMultiplier) {
    TestWorld world(TestWorld::Board(TestWorld::Systems::Views));
    GameEntity& carried = *world.game().CreateEntity();
    carried.AddPopToCarry(4);
    carried.AddPopMultiplier(10);
    carried.AddPosition(glm::vec3(1.0F, 0.0F, 2.0F));
    carried.AddScale(glm::vec3(1.0F));
    carried.AddAsset("PopToCarry");
    world.Step();

    PopToCarryBehaviour& view = TestWorld::ViewOf<PopToCarryBehaviour>(carried);
    EXPECT_EQ(view.transform().localScale(), glm::vec3(1.0F)) << "no pop-in";
    EXPECT_EQ(view.meshRenderer().material(), "PopMaterials[4]");
    EXPECT_EQ(view.text().text(), "10");

    // Sweeps a sphere straight down from 5 above the pop, on the PopCarry layer only. It is a
    // lambda so that the same cast can be repeated after the pop is destroyed.
    auto cast = [&world] {
        return world.engine().physics().SphereSweep(glm::vec3(1.0F, 5.0F, 2.0F), 0.25F,
                                                    glm::vec3(0.0F, -1.0F, 0.0F), 10.0F,
                                                    Layers::Mask(Layer::PopCarry));
    };
    const auto hit = cast();
    // Stops the test on a miss, because the next line dereferences the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(ContextExtension::GetEntityWithCollider(world.game(), hit->collider), &carried);

    carried.ReplacePopMultiplier(2000);
    world.Step();
    EXPECT_EQ(view.text().text(), "2K");

    carried.isDestroyed(true);
    world.Step();
    EXPECT_FALSE(cast().has_value()) << "a pooled pop cannot be picked";
}

}  // namespace
