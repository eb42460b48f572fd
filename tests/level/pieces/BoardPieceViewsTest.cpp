/*
 * Checks that the views of obstacles, walls, bands, circles and fans show what their entities say,
 * and that balls meet the matching colliders. A test creates or changes an entity, calls Step so
 * that the view takes up the change, and uses RunFrames where tweens, falling fragments or sliding
 * chevrons need time to pass. Sweeps and overlaps then ask the physics world what a ball would
 * hit. Views are pooled: after an entity is destroyed and stepped, the next one of its kind can
 * get the same view, which must show no trace of the last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "ecs/ContextExtension.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "level/pieces/BandBehaviour.h"
#include "level/pieces/BandChevrons.h"
#include "level/pieces/CircleBehaviour.h"
#include "level/pieces/FanBehaviour.h"
#include "level/pieces/ObstacleBehaviour.h"
#include "level/pieces/WallBehaviour.h"
#include "level/pieces/WallWear.h"
#include "support/TestWorld.h"

namespace {

constexpr float Tolerance = 1e-4F;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

class BoardPieceViewsTest : public ::testing::Test {
  protected:
    // A new world for each test, so a pool holds only the views that the test itself has given
    // back.
    TestWorld world{TestWorld::Options().Config("board").Run(TestWorld::Systems::Views)};
};

TEST_F(BoardPieceViewsTest, AnObstacleShowsOnlyItsShapeAndBallsMeetOnlyThatShape) {
    GameEntity& obstacle =
        world.AddObstaclePiece(ObstacleType::Line, {1.0F, 0.0F, 2.0F}, {0.0F, 90.0F, 0.0F});
    world.Step();

    auto& view = TestWorld::ViewOf<ObstacleBehaviour>(obstacle);
    ExpectNear(view.GetTransform().position(), {1.0F, 0.0F, 2.0F});
    EXPECT_NEAR(view.GetTransform().eulerAngles().y, 90.0F, Tolerance);
    // The view holds one mesh and one collider for each obstacle type, indexed by the type's
    // number. Exactly one mesh may be active, or two shapes would be drawn on top of each other.
    for (int type = 0; type < ObstacleFaces::TypeCount; ++type) {
        const bool shown = type == static_cast<int>(ObstacleType::Line);
        EXPECT_EQ(view.skinnedMeshRenderers()[static_cast<std::size_t>(type)]->sceneObject().activeSelf(),
                  shown)
            << "type " << type;
    }
    // The entity must point at the collider of the shown shape, as that is how a hit is traced
    // back to its obstacle.
    EXPECT_EQ(obstacle.collider().Value, view.colliders()[static_cast<std::size_t>(ObstacleType::Line)]);
    // Turned a quarter, the line runs along z and is 0.1 thick across x: a ball
    // rolling along it 0.2 off its centre line would hit any of the wider shapes.
    EXPECT_EQ(world.SweepFinds({-1.0F, 0.0F, 2.0F}, Layer::Obstacle), &obstacle);
    // Half the thickness is 0.05, so the line ends at x 1.05 and this lane at 1.2 runs 0.15 clear
    // of it. The next sweep runs down the centre line and has to hit.
    EXPECT_EQ(world.SweepFinds({1.2F, 0.0F, 0.0F}, Layer::Obstacle, {0.0F, 0.0F, 1.0F}), nullptr);
    EXPECT_EQ(world.SweepFinds({1.0F, 0.0F, 0.0F}, Layer::Obstacle, {0.0F, 0.0F, 1.0F}), &obstacle);
}

TEST_F(BoardPieceViewsTest, AnObstacleFollowsItsPositionAndRotation) {
    GameEntity& obstacle = world.AddObstaclePiece(ObstacleType::Hexagon, {0.0F, 0.0F, 0.0F});
    world.Step();
    // Changes both components after the view exists, so the view has to follow replacements and
    // not just read its pose once.
    obstacle.ReplacePosition({-1.0F, 0.0F, 3.0F});
    obstacle.ReplaceRotation({0.0F, 45.0F, 0.0F});
    world.Step();

    const engine::Transform& transform = TestWorld::ViewOf<ObstacleBehaviour>(obstacle).GetTransform();
    ExpectNear(transform.position(), {-1.0F, 0.0F, 3.0F});
    EXPECT_NEAR(transform.eulerAngles().y, 45.0F, Tolerance);
    // Its collider went along: a sweep through the new place meets it.
    EXPECT_EQ(world.SweepFinds({-3.0F, 0.0F, 3.0F}, Layer::Obstacle), &obstacle);
}

TEST_F(BoardPieceViewsTest, AHitDentsTheFaceItStruckAndTheCurveBringsItBack) {
    GameEntity& obstacle = world.AddObstaclePiece(ObstacleType::Hexagon, {1.0F, 0.0F, 1.0F});
    world.Step();
    const engine::BlendShapeMesh& mesh =
        *TestWorld::ViewOf<ObstacleBehaviour>(obstacle)
             .skinnedMeshRenderers()[static_cast<std::size_t>(ObstacleType::Hexagon)];

    // Struck from -z: face 1.
    obstacle.ReplaceObstacleHit({1.0F, 0.0F, 0.7F});
    world.Step();
    // Over its 0.4 s the dent rises to full and falls back; no other face moves.
    float deepest = 0.0F;
    // Thirty frames are half a second, which outlasts the 0.4 s dent, so the loop sees both the
    // rise and the return.
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrames(1);
        deepest = std::max(deepest, mesh.GetBlendShapeWeight(1));
        for (int face : {0, 2, 3, 4, 5}) {
            ASSERT_EQ(mesh.GetBlendShapeWeight(face), 0.0F) << "face " << face << ", frame " << frame;
        }
    }
    // Frames sample the curve at fixed times and may step over its exact peak, so just short of
    // 100 is accepted.
    EXPECT_GT(deepest, 99.0F);
    EXPECT_NEAR(mesh.GetBlendShapeWeight(1), 0.0F, 1e-3F);
}

// On a turned hexagon, a ball striking the middle of any face dents that face of
// the drawn mesh: every vertex that moves lies on the struck side.
TEST_F(BoardPieceViewsTest, ATurnedObstacleDentsTheFaceTheBallStruck) {
    // A turn of 60 degrees leaves a hexagon's outline unchanged but moves each face on by one, so
    // it catches a view that ignores the rotation. The other two angles are no multiple of 60 and
    // have opposite signs.
    for (const float yaw : {60.0F, 135.0F, -100.0F}) {
        GameEntity& obstacle =
            world.AddObstaclePiece(ObstacleType::Hexagon, {1.0F, 0.0F, -1.0F}, {0.0F, yaw, 0.0F});
        world.Step();
        const engine::BlendShapeMesh& mesh =
            *TestWorld::ViewOf<ObstacleBehaviour>(obstacle)
                 .skinnedMeshRenderers()[static_cast<std::size_t>(ObstacleType::Hexagon)];
        const engine::Transform& shape = mesh.transform();
        // Builds the same vertices as the drawn mesh, from its own shape, face count and face
        // offset, so that the dented positions can be worked out here from the current weights.
        const engine::MeshData data =
            engine::MeshFactory::Build(mesh.shape(), {mesh.faceCount(), mesh.faceOffset()});
        const glm::vec3 centre = shape.position();
        for (int face = 0; face < mesh.faceCount(); ++face) {
            // The middle of the face in the mesh's own space: its most dented vertex.
            glm::vec3 middle(0.0F);
            float most = 0.0F;
            for (const engine::MeshVertex& vertex : data.vertices) {
                // The vertex with the largest dent marks the middle of a face. Its height is
                // dropped, as the hit and the directions below are compared in the ground plane.
                if (static_cast<int>(vertex.face) == face && vertex.dent > most) {
                    most = vertex.dent;
                    middle = glm::vec3(vertex.position.x, 0.0F, vertex.position.z);
                }
            }
            // Going 1.2 times as far out puts the hit just outside the face. TransformPoint then
            // adds the obstacle's turn and place, because hits are given in world space.
            const glm::vec3 hit = shape.TransformPoint(middle * 1.2F);
            obstacle.ReplaceObstacleHit(hit);
            world.Step();
            // Six frames are 0.1 s, a quarter of the way through the dent, so the weights are well
            // above zero when the vertices are compared.
            world.RunFrames(6);
            const glm::vec3 towards_hit = glm::normalize(glm::vec3(hit.x - centre.x, 0.0F, hit.z - centre.z));
            int moved = 0;
            for (const engine::MeshVertex& vertex : data.vertices) {
                const glm::vec3 dented = engine::MeshFactory::DentedPosition(vertex, mesh.weights());
                // Vertices that stay in place say nothing about which face was struck.
                if (glm::distance(dented, vertex.position) < 1e-4F) {
                    continue;
                }
                ++moved;
                const glm::vec3 at = shape.TransformPoint(vertex.position);
                const glm::vec3 towards_vertex =
                    glm::normalize(glm::vec3(at.x - centre.x, 0.0F, at.z - centre.z));
                // A face spans 30 degrees either side of its middle.
                EXPECT_GT(glm::dot(towards_vertex, towards_hit), std::cos(glm::radians(31.0F)))
                    << "yaw " << yaw << ", face " << face;
            }
            // Without this the loop would pass when nothing is dented at all, since it would skip
            // each vertex.
            EXPECT_GT(moved, 0) << "yaw " << yaw << ", face " << face;
            // Half a second more lets this dent die away, or its vertices would count as moved
            // when the next face is struck.
            world.RunFrames(30);
        }
        // Clears the spot, as the obstacle for the next angle is placed at the same position.
        obstacle.isDestroyed(true);
        world.Step();
    }
}

TEST_F(BoardPieceViewsTest, APooledObstacleViewStartsAtRestWithItsNewShape) {
    GameEntity& pentagon = world.AddObstaclePiece(ObstacleType::Pentagon, {0.0F, 0.0F, 0.0F});
    world.Step();
    auto& view = TestWorld::ViewOf<ObstacleBehaviour>(pentagon);
    pentagon.ReplaceObstacleHit({0.5F, 0.0F, 0.0F});
    world.Step();
    // Stops 0.1 s into the 0.4 s dent, so the tween is still running when the obstacle is
    // destroyed.
    world.RunFrames(6);
    auto& rectangle_mesh = *view.skinnedMeshRenderers()[static_cast<std::size_t>(ObstacleType::Rectangle)];
    // A dent left over on the rectangle's mesh from some earlier obstacle.
    rectangle_mesh.SetBlendShapeWeight(3, 60.0F);

    pentagon.isDestroyed(true);
    // This step gives the view back to the pool. It has to come before the rectangle is created,
    // or the rectangle would get another view and the test would prove nothing about reuse.
    world.Step();
    GameEntity& rectangle = world.AddObstaclePiece(ObstacleType::Rectangle, {2.0F, 0.0F, 0.0F});
    world.Step();

    // The checks below are about a reused view, so the test ends here if the pool handed out a
    // different one.
    ASSERT_EQ(&TestWorld::ViewOf<ObstacleBehaviour>(rectangle), &view);
    EXPECT_FALSE(view.skinnedMeshRenderers()[static_cast<std::size_t>(ObstacleType::Pentagon)]
                     ->sceneObject()
                     .activeSelf());
    EXPECT_TRUE(rectangle_mesh.sceneObject().activeSelf());
    for (int face = 0; face < 8; ++face) {
        EXPECT_EQ(rectangle_mesh.GetBlendShapeWeight(face), 0.0F) << "face " << face;
    }
    // The pentagon's dent no longer runs on a pooled object.
    EXPECT_FALSE(world.engine().tweens().IsTweening(
        view.skinnedMeshRenderers()[static_cast<std::size_t>(ObstacleType::Pentagon)]));
    // The sweep must find the new entity: the reused view's collider may not lead back to the
    // destroyed pentagon.
    EXPECT_EQ(world.SweepFinds({0.0F, 0.0F, 0.0F}, Layer::Obstacle), &rectangle);
}

TEST_F(BoardPieceViewsTest, ABreakableWallCountsDownThenShattersAndLetsBallsThrough) {
    GameEntity& wall = world.AddWallPiece({0.0F, 0.0F, 1.0F}, true, 3);
    world.Step();
    auto& view = TestWorld::ViewOf<WallBehaviour>(wall);
    EXPECT_TRUE(view.countText().enabled());
    EXPECT_EQ(view.countText().text(), "3");
    EXPECT_EQ(world.SweepFinds({-2.0F, 0.0F, 1.0F}, Layer::Wall), &wall);

    EXPECT_EQ(view.wear().cracksShown(), 0U);
    // The count is the number of bounces left: from 3, a count of 2 shows one crack and a count of
    // 1 shows two. The wall stays drawn until the count reaches 0.
    for (int count : {2, 1}) {
        wall.ReplaceWall(true, count);
        world.Step();
        EXPECT_EQ(view.countText().text(), std::to_string(count));
        EXPECT_TRUE(view.wallRenderer().enabled());
        // A crack opens with every bounce taken.
        EXPECT_EQ(view.wear().cracksShown(), static_cast<std::size_t>(3 - count));
    }
    wall.ReplaceWall(true, 0);
    world.Step();
    EXPECT_EQ(view.wear().cracksShown(), 0U) << "no cracks float where the wall was";

    EXPECT_FALSE(view.countText().enabled());
    EXPECT_FALSE(view.wallRenderer().enabled());
    EXPECT_FALSE(view.collider().sceneObject().activeSelf());
    EXPECT_EQ(world.SweepFinds({-2.0F, 0.0F, 1.0F}, Layer::Wall), nullptr);
    // The entity outlives its shattering and keeps its component; balls pass because the
    // collider's object is switched off, not because the wall is gone.
    EXPECT_TRUE(wall.hasWall());
    for (engine::ColliderBehaviour* piece : view.pieces()) {
        EXPECT_TRUE(piece->sceneObject().activeSelf());
        // Dynamic bodies are moved by the physics world, which is what makes the fragments fall.
        EXPECT_TRUE(piece->collider().isDynamic());
    }

    // The fragments fall (no ground here) and stay at full size for 3 s, then
    // shrink away over 0.5 s and hide.
    std::vector<float> heights;
    for (engine::ColliderBehaviour* piece : view.pieces()) {
        // Heights are taken after the wall has shattered and before time passes, as a start to
        // measure each fragment's fall from.
        heights.push_back(piece->transform().position().y);
    }
    // 170 frames are about 2.83 s, just inside the 3 s at full size.
    world.RunFrames(170);
    for (std::size_t i = 0; i < view.pieces().size(); ++i) {
        const engine::Transform& piece = view.pieces()[i]->transform();
        EXPECT_EQ(piece.localScale(), glm::vec3(1.0F));
        EXPECT_LT(piece.position().y, heights[i] - 1.0F);
    }
    // 215 frames in all are about 3.58 s, past the 3.5 s at which the shrinking ends.
    world.RunFrames(45);
    for (engine::ColliderBehaviour* piece : view.pieces()) {
        EXPECT_FALSE(piece->sceneObject().activeSelf());
        EXPECT_EQ(piece->transform().localScale(), glm::vec3(0.0F));
    }
}

TEST_F(BoardPieceViewsTest, AWallThatIsNotBreakableNeverCountsOrBreaks) {
    GameEntity& wall = world.AddWallPiece({0.0F, 0.0F, -1.0F}, false, 0);
    world.Step();
    auto& view = TestWorld::ViewOf<WallBehaviour>(wall);
    EXPECT_FALSE(view.countText().enabled());

    // Even a count below zero must not break this wall: the breakable flag decides, and the count
    // is neither shown nor acted on.
    wall.ReplaceWall(false, -1);
    world.Step();
    EXPECT_FALSE(view.countText().enabled());
    EXPECT_TRUE(view.wallRenderer().enabled());
    EXPECT_EQ(world.SweepFinds({-2.0F, 0.0F, -1.0F}, Layer::Wall), &wall);
    for (engine::ColliderBehaviour* piece : view.pieces()) {
        EXPECT_FALSE(piece->sceneObject().activeSelf());
    }
}

TEST_F(BoardPieceViewsTest, AShatteredWallViewComesBackWholeForTheNextWall) {
    GameEntity& first = world.AddWallPiece({0.0F, 0.0F, 1.0F}, true, 1);
    world.Step();
    auto& view = TestWorld::ViewOf<WallBehaviour>(first);
    first.ReplaceWall(true, 0);
    world.Step();
    // Let the fragments fall and turn.
    world.RunFrames(30);
    // Destroyed after half a second, long before the 3 s are over, so the fragments are still
    // loose and their shrinking is still to come when the view goes back to the pool.
    first.isDestroyed(true);
    world.Step();

    GameEntity& second = world.AddWallPiece({1.0F, 0.0F, -2.0F}, true, 4);
    world.Step();
    ASSERT_EQ(&TestWorld::ViewOf<WallBehaviour>(second), &view);
    EXPECT_TRUE(view.wallRenderer().enabled());
    EXPECT_EQ(view.countText().text(), "4");
    EXPECT_EQ(world.SweepFinds({-1.0F, 0.0F, -2.0F}, Layer::Wall), &second);
    for (engine::ColliderBehaviour* piece : view.pieces()) {
        EXPECT_FALSE(piece->sceneObject().activeSelf());
        // A fragment left dynamic would go on falling inside the new wall before that wall is ever
        // hit.
        EXPECT_FALSE(piece->collider().isDynamic());
        EXPECT_EQ(piece->transform().localScale(), glm::vec3(1.0F));
        // A shrink left running from the first wall would make the second wall's fragments vanish
        // too early when it shatters.
        EXPECT_FALSE(world.engine().tweens().IsTweening(&piece->transform()));
    }
    // Whole again: the fragments are back in a row inside the wall.
    const glm::vec3 rest = view.pieces().front()->transform().localPosition();
    EXPECT_LT(std::abs(rest.z), Tolerance);
    EXPECT_LT(rest.y, 0.3F);
}

TEST_F(BoardPieceViewsTest, ABandShowsTheLookOfItsSpeedAndIsFoundWhereItLies) {
    std::array<float, 2> speeds{};
    // Both kinds go through the same checks, and their chevron speeds are kept, slow at 0 and fast
    // at 1, to be compared after the loop.
    for (const bool fast : {false, true}) {
        GameEntity& band = world.AddBandPiece({0.5F, 0.0F, 1.0F}, {1.0F, 1.0F, 2.8F}, fast);
        world.Step();
        auto& view = TestWorld::ViewOf<BandBehaviour>(band);
        EXPECT_EQ(view.bands()[0]->activeSelf(), !fast);
        EXPECT_EQ(view.bands()[1]->activeSelf(), fast);
        EXPECT_EQ(view.GetTransform().localScale(), glm::vec3(1.0F, 1.0F, 2.8F));
        // The collider is set on the entity as well, so that an overlap can be traced back to the
        // band below.
        EXPECT_EQ(band.collider().Value, &view.collider());
        // Chevrons slide along its length, faster on a fast band.
        const auto& chevrons = *view.sceneObject().GetBehaviour<BandChevrons>();
        EXPECT_GE(chevrons.count(), 2U);
        speeds[fast ? 1 : 0] = chevrons.speed();
        engine::Transform& first = view.sceneObject().FindChild("Chevron")->transform();
        const glm::vec3 before = first.position();
        world.RunFrames(3);
        // The band is not turned, so its length lies along z; x must hold still while z changes.
        // The direction of travel is left open.
        EXPECT_NEAR(first.position().x, before.x, 1e-4F);
        EXPECT_GT(std::abs(first.position().z - before.z), 0.0F);

        // Sized by its scale: 2.8 long, so a ball 1.3 along it is still over it.
        std::array<engine::Collider*, 8> found{};
        // The band reaches 1.4 either way from z 1, so to 2.4, and a sphere at 2.3 lies over its
        // end. Exactly one collider may be found there.
        ASSERT_EQ(world.engine().physics().SphereOverlap({0.5F, 0.0F, 2.3F}, 0.1F, Layers::Mask(Layer::Band),
                                                         found),
                  1);
        EXPECT_EQ(ContextExtension::GetEntityWithCollider(world.game(), found[0]), &band);
        // The next band is placed at the same spot; if this one stayed, the overlap would find
        // two.
        band.isDestroyed(true);
        world.Step();
    }
    EXPECT_GT(speeds[1], 2.0F * speeds[0]);
}

TEST_F(BoardPieceViewsTest, ACircleDrawsItsRingAtItsRadius) {
    GameEntity& circle = *world.game().CreateEntity();
    circle.AddPosition({0.0F, 0.0F, 5.0F});
    circle.AddCircleRange(2.5F);
    circle.AddCircleAngle(90.0F);
    circle.AddCircle(0);
    circle.AddCircleObstacleCount(0);
    circle.AddCircleRotateSpeed(30.0F);
    circle.AddAsset("Circle");
    world.Step();

    auto& view = TestWorld::ViewOf<CircleBehaviour>(circle);
    ExpectNear(view.GetTransform().position(), {0.0F, 0.0F, 5.0F});
    // The ring is scaled by its diameter: a range of 2.5 gives 5.
    EXPECT_EQ(view.circle().localScale(), glm::vec3(5.0F));
    // The circle is only drawn, so it must offer nothing for balls to hit.
    EXPECT_FALSE(circle.hasCollider());
    // Its first arrow rides where an obstacle at the circle's angle does, and turns with it.
    const engine::Transform& arrow = view.circle().sceneObject().FindChild("Arrows")->FindChild("Arrow")->transform();
    for (const float angle : {90.0F, 200.0F}) {
        // Writes the angle in place, without a Replace call, so the view has to read it as frames
        // run and cannot wait to be told of a change.
        circle.circleAngle().Value = angle;
        world.RunFrames(1);
        const float radians = glm::radians(angle);
        const glm::vec3 at = arrow.position();
        // At 90 degrees the arrow is at x 0 and z 7.5; at 200 degrees it is near x -2.35 and z
        // 4.14.
        EXPECT_NEAR(at.x, 2.5F * std::cos(radians), 1e-3F);
        EXPECT_NEAR(at.z, 5.0F + 2.5F * std::sin(radians), 1e-3F);
    }
}

TEST_F(BoardPieceViewsTest, AFanIsSizedFromItsEntityTurnsWithItAndStopsNoBall) {
    GameEntity& fan = *world.game().CreateEntity();
    fan.isFan(true);
    fan.AddFanSpeed(120.0F);
    fan.AddPosition({0.0F, 0.0F, -3.9F});
    fan.AddRotation({0.0F, 10.0F, 0.0F});
    fan.AddScale({0.7F, 1.0F, 0.7F});
    fan.AddAsset("Fan");
    world.Step();
    auto& view = TestWorld::ViewOf<FanBehaviour>(fan);
    EXPECT_EQ(view.GetTransform().localScale(), glm::vec3(0.7F, 1.0F, 0.7F));
    EXPECT_NEAR(view.GetTransform().eulerAngles().y, 10.0F, Tolerance);

    // The view takes its angle from the rotation component, so replacing 10 with 130 must turn it
    // to exactly that.
    fan.ReplaceRotation({0.0F, 130.0F, 0.0F});
    world.Step();
    EXPECT_NEAR(view.GetTransform().eulerAngles().y, 130.0F, Tolerance);
    // With no collider on the entity, balls roll through the fan.
    EXPECT_FALSE(fan.hasCollider());
}

}  // namespace
