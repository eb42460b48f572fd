/*
 * Follows one AudioSource through play, restart, deactivation of its object and replay, with the
 * silent device's clock moved by hand.
 */
#include "engine/services/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/services/SilentAudioDevice.h"
#include "engine/services/detail/SoundSynthesizer.h"
#include "engine/time/Time.h"

TEST(AudioSource, FallsSilentWhenItsObjectIsPooledAndReplaysFromTheStart) {
    engine::SilentAudioDevice device;
    engine::Audio audio(device);
    audio.Add(engine::SoundSynthesizer::Pop("Sound02", 500.0f, 1.0f));
    engine::Time time;
    engine::Scene scene(time);
    engine::SceneObject& object = scene.CreateObject("Sound02");
    auto& source = object.AddBehaviour<engine::AudioSource>(audio, "Sound02");

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Play();                                   // restarts instead of stacking a second playback
    EXPECT_EQ(device.calls().entries().size(), 3u);  // start, stop, start
    // Deactivation has to end the playback itself, not just the source's view of it, so both the
    // source and Audio are asked.
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(audio.IsPlaying("Sound02"));

    object.SetActive(true);
    source.Play();
    // The clip lasts 1.0 s, so a replay from its start is over after 1.1 s.
    device.Advance(1.1f);
    EXPECT_FALSE(source.isPlaying());
}
