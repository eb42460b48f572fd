/*
 * Checks render state without drawing: blend shape weights per mesh face, and a particle effect's
 * clock as FrameLoop frames move it on.
 */
#include <gtest/gtest.h>

#include "engine/detail/FrameLoop.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {
namespace {

TEST(BlendShapeMeshTest, WeightsAreClampedPerFaceAndBadFacesRefused) {
    BlendShapeMesh mesh(4);
    mesh.SetBlendShapeWeight(1, 250.0F);
    mesh.SetBlendShapeWeight(2, -3.0F);
    mesh.SetBlendShapeWeight(3, 42.5F);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 0.0F);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(1), 100.0F);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(2), 0.0F);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(3), 42.5F);
    // With 4 faces, 4 and -1 are the nearest bad indices on either side. EXPECT_DEATH runs each
    // call in a child process, so the test itself goes on.
    EXPECT_DEATH(mesh.SetBlendShapeWeight(4, 1.0F), "Blend shape face 4 is outside 0..3");
    EXPECT_DEATH((void)mesh.GetBlendShapeWeight(-1), "Blend shape face -1 is outside 0..3");
}

TEST(ParticleEmitterTest, PlayRestartsTheEffectClockAndStopHaltsIt) {
    FrameLoop loop;
    auto& effect = loop.scene().CreateObject("MergeParticle").AddBehaviour<ParticleEmitter>("Pop3");
    effect.Play();
    // 30 frames of 1/60 s make 0.5 s; the tolerance below absorbs the rounding gathered over the
    // frames.
    for (int i = 0; i < 30; ++i) {
        loop.RunFrame(1.0F / 60.0F);
    }
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_NEAR(effect.playTime(), 0.5F, 1e-4F);
    effect.Play();
    EXPECT_FLOAT_EQ(effect.playTime(), 0.0F);
    effect.Stop();
    // Had Stop left the clock running, this frame would move it to about 0.0167.
    loop.RunFrame(1.0F / 60.0F);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.playTime(), 0.0F);
}

}  // namespace
}  // namespace engine
