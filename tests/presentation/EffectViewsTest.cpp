/*
 * Checks the views that show short-lived effects: particles coloured and played from their
 * entity's components, and sounds played while their entity lives. Entities are filled in first,
 * then one world.Step() gives them a pooled object and starts the effect; marking them destroyed
 * and stepping again stops it and returns the object to its pool. The final test covers the sound
 * setting, which mutes the output as a whole and does not go through the pipeline.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioSource.h"
#include "persistence/Registry.h"
#include "presentation/ParticleBehaviour.h"
#include "presentation/PoolController.h"
#include "presentation/SoundSettingBehaviour.h"
#include "support/TestWorld.h"

namespace {

class EffectViews : public ::testing::Test {
  protected:
    // Leaves the colour index out, so a test can add one before the step or see what happens
    // without it.
    GameEntity& MakeParticle(bool change_color, glm::vec4 color) {
        GameEntity& entity = *world.game().CreateEntity();
        entity.AddPosition({1.0F, 0.2F, -2.0F});
        entity.AddRotation(glm::vec3(0.0F));
        entity.AddParticle(change_color, color);
        entity.AddAsset("MergeParticle");
        return entity;
    }

    TestWorld world{TestWorld::Options().Run(TestWorld::Systems::Views)};
};

}  // namespace

TEST_F(EffectViews, MergeParticleTakesColourAndPopMaterialPlaysAndStopsWhenItGoes) {
    GameEntity& entity = MakeParticle(true, {1.0F, 0.0F, 0.0F, 1.0F});
    // Index 8 wraps over six materials to 8 - 6 = 2, the name expected below.
    entity.AddParticleColorIndex(8);
    world.Step();

    engine::SceneObject& object = TestWorld::ObjectOf(entity);
    auto* emitter = object.GetBehaviour<ParticleBehaviour>();
    ASSERT_NE(emitter, nullptr);
    engine::ParticleEmitter& particles = emitter->parentParticleSystem();
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.startColor(), glm::vec4(1.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_EQ(particles.material(), ParticleBehaviour::PopMaterialName(2));
    EXPECT_EQ(object.transform().position(), glm::vec3(1.0F, 0.2F, -2.0F));

    entity.isDestroyed(true);
    world.Step();
    // The emitter can still be read after its entity is gone, because its object was pooled and
    // not destroyed.
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(world.pools().PooledCount("MergeParticle"), 1u);
}

TEST_F(EffectViews, ParticleKeepsItsColourUnlessAskedToChangeIt) {
    GameEntity& plain = MakeParticle(false, {0.0F, 1.0F, 0.0F, 1.0F});
    world.Step();
    engine::ParticleEmitter& particles =
        TestWorld::ObjectOf(plain).GetBehaviour<ParticleBehaviour>()->parentParticleSystem();
    // The green passed in is ignored when the change flag is off, so the emitter stays white; with
    // no colour index the material is the first one.
    EXPECT_EQ(particles.startColor(), glm::vec4(1.0F));
    EXPECT_EQ(particles.material(), ParticleBehaviour::PopMaterialName(0));
    EXPECT_TRUE(particles.isPlaying());
}

TEST_F(EffectViews, PopMaterialNamesWrapOverTheSixColours) {
    EXPECT_EQ(ParticleBehaviour::PopMaterialName(0), "PopMaterials[0]");
    EXPECT_EQ(ParticleBehaviour::PopMaterialName(5), "PopMaterials[5]");
    EXPECT_EQ(ParticleBehaviour::PopMaterialName(6), "PopMaterials[0]");
    EXPECT_EQ(ParticleBehaviour::PopMaterialName(13), "PopMaterials[1]");
    // A negative index wraps upwards, where the plain C++ remainder of -1 by 6 would be -1 and
    // name no material.
    EXPECT_EQ(ParticleBehaviour::PopMaterialName(-1), "PopMaterials[5]");
}

TEST_F(EffectViews, SoundPlaysWhileItsEntityLivesEachNameFromItsOwnPool) {
    for (const char* name : {"Sound01", "Sound02", "Sound03"}) {
        SCOPED_TRACE(name);
        GameEntity& entity = *world.game().CreateEntity();
        entity.AddPosition({0.0F, 0.2F, 3.0F});
        entity.AddAsset(name);
        entity.isSound(true);
        world.Step();

        engine::SceneObject& object = TestWorld::ObjectOf(entity);
        auto* source = object.GetBehaviour<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->soundName(), name);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(object.transform().position(), glm::vec3(0.0F, 0.2F, 3.0F));
        // Heard, at the volume its template gives it.
        EXPECT_EQ(world.backend().audioDevice().calls().entries().back().volume, source->volume());
        // The peak is measured on rendered output, so the device has to be advanced by hand before
        // there is something to hear.
        world.backend().audioDevice().Advance(engine::HeadlessBackend::kFrameSeconds);
        EXPECT_GT(world.backend().audioDevice().heardPeak(), 0.0F);

        entity.isDestroyed(true);
        world.Step();
        EXPECT_FALSE(source->isPlaying());
        // A count of one for this name on each turn shows that the three names do not share a
        // pool.
        EXPECT_EQ(world.pools().PooledCount(name), 1u);
    }
}

TEST_F(EffectViews, TheSoundOutputFollowsTheStoredSettingFromTheStartAndAtEachSwitch) {
    // The setting is read through Registry, so the store is put in place before the first write.
    Registry::UseStore(world.engine().store());
    Registry::SoundOn(false);
    world.scene().CreateObject("SoundSetting").AddBehaviour<SoundSettingBehaviour>(world.engine().audio());
    // Muted as soon as the behaviour is added, without a step or a frame.
    EXPECT_TRUE(world.engine().audio().muted());

    Registry::SoundOn(true);
    // The switch takes effect within the setter call itself.
    EXPECT_FALSE(world.engine().audio().muted());
    GameEntity& entity = *world.game().CreateEntity();
    entity.AddAsset("Sound03");
    entity.isSound(true);
    world.Step();
    auto& device = world.backend().audioDevice();
    device.Advance(engine::HeadlessBackend::kFrameSeconds);
    EXPECT_GT(device.heardPeak(), 0.0F);

    // Switching off silences the sound already playing, not only later ones,
    // fading it within the first frame.
    Registry::SoundOn(false);
    // The first advance contains the fade and may still be audible; the second is the one that
    // must be silent.
    device.Advance(engine::HeadlessBackend::kFrameSeconds);
    device.Advance(engine::HeadlessBackend::kFrameSeconds);
    EXPECT_EQ(device.heardPeak(), 0.0F);
    // Muting leaves the sound running: it is silent but has not been stopped.
    EXPECT_TRUE(world.engine().audio().IsPlaying("Sound03"));
}
