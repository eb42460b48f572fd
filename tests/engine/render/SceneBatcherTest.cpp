// What the scene batcher hands the renderer: trails drawn with as few quads as
// their path allows, and nothing for what the camera cannot see.
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/MemoryKeyValueStore.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

struct Board : testing::Test {
    HeadlessBackend backend;
    Engine engine{backend, std::make_unique<MemoryKeyValueStore>(), 1};

    // Moves the object by `step` every frame for `frames` frames.
    void Move(SceneObject& object, glm::vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            object.transform().position(object.transform().position() + step);
            engine.RunFrame(kFrame);
        }
    }
};

TEST_F(Board, ATrailIsOneQuadPerStraightEvenRunWithItsFadeKept) {
    SceneObject& ball = engine.scene().CreateObject("Ball");
    auto& trail = ball.AddBehaviour<TrailRenderer>();
    trail.lifetime(1.0F);
    trail.color({1.0F, 0.5F, 0.0F, 0.8F});
    engine.RunFrame(kFrame);
    Move(ball, {0.05F, 0.0F, 0.0F}, 12);
    const std::vector<ColorVertex> straight = engine.BuildDrawList().trails;
    ASSERT_EQ(straight.size(), 6U);
    float newest = 0.0F;
    float oldest = 1.0F;
    for (const ColorVertex& corner : straight) {
        newest = std::max(newest, corner.color.a);
        oldest = std::min(oldest, corner.color.a);
    }
    EXPECT_NEAR(newest, 0.8F, 0.02F);
    EXPECT_NEAR(oldest, 0.8F * (1.0F - 12.0F * kFrame), 0.02F);

    // A bounce turns the path: a second run.
    Move(ball, {0.0F, 0.0F, 0.05F}, 6);
    EXPECT_EQ(engine.BuildDrawList().trails.size(), 12U);
    // Slower along the same line: the fade changes pace, a third run.
    Move(ball, {0.0F, 0.0F, 0.025F}, 6);
    EXPECT_EQ(engine.BuildDrawList().trails.size(), 18U);
}

TEST_F(Board, MeshesShadowsAndTextOutsideTheViewAreLeftOut) {
    const auto make = [&](MeshShape shape, glm::vec3 at) -> SceneObject& {
        SceneObject& object = engine.scene().CreateObject("Piece");
        object.transform().position(at);
        object.transform().localScale(glm::vec3(0.5F));
        object.AddBehaviour<MeshRenderer>(shape);
        return object;
    };
    make(MeshShape::Sphere(), {0.0F, 0.0F, 0.0F});
    make(MeshShape::Sphere(), {500.0F, 0.0F, 0.0F});
    SceneObject& label = engine.scene().CreateObject("Label");
    label.transform().position({500.0F, 0.0F, 0.0F});
    label.AddBehaviour<TextMesh3D>().text("12");
    engine.RunFrame(kFrame);
    const DrawList& frame = engine.BuildDrawList();
    std::size_t spheres = 0;
    for (const MeshBatch& batch : frame.meshBatches) {
        spheres += batch.instances.size();
    }
    EXPECT_EQ(spheres, 1U);
    EXPECT_EQ(frame.shadows.size(), 1U);
    EXPECT_TRUE(frame.worldText.empty());

    label.transform().position({0.0F, 0.5F, 0.0F});
    EXPECT_FALSE(engine.BuildDrawList().worldText.empty());
}

}  // namespace
}  // namespace engine
