/*
 * Tests sound playback from three sides: the audio service that starts and stops voices by name or
 * handle, the mixer that sums them into samples, and the synthesizer that makes the clips. Time
 * passes for the service only when a test advances the silent device, so lengths and peaks can be
 * checked without sound hardware. The mixer tests use tiny clips whose sums can be worked out by
 * hand.
 */
#include "engine/services/Audio.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/services/AudioMixer.h"
#include "engine/services/SilentAudioDevice.h"
#include "engine/services/SoundSynthesizer.h"

using engine::Audio;
using engine::SoundSynthesizer;

namespace {

struct AudioFixture : testing::Test {
    AudioFixture() {
        audio.Add(SoundSynthesizer::Blip("Sound01", 660.0f, 0.1f));
        audio.Add(SoundSynthesizer::Pop("Sound02", 440.0f, 0.3f));
    }
    // The device must stay above audio, which is built on it. Both exist before the constructor
    // body adds the two sounds.
    engine::SilentAudioDevice device;
    Audio audio{device};
};

}  // namespace

TEST_F(AudioFixture, ASoundPlaysForItsLengthThenEnds) {
    const Audio::Voice voice = audio.Play("Sound01");
    EXPECT_TRUE(audio.IsPlaying("Sound01"));
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_FALSE(audio.IsPlaying("Sound02"));
    for (int frame = 0; frame < 5; ++frame) {  // 0.083 s of a 0.1 s blip
        device.Advance(1.0f / 60.0f);
    }
    EXPECT_TRUE(audio.IsPlaying("Sound01"));
    // This brings the total to 7/60 s, about 0.117 s, past the end of the blip.
    device.Advance(2.0f / 60.0f);
    EXPECT_FALSE(audio.IsPlaying("Sound01"));
    EXPECT_FALSE(audio.IsPlaying(voice));

    ASSERT_EQ(device.calls().entries().size(), 1u);
    EXPECT_EQ(device.calls().entries()[0].clip->name(), "Sound01");
}

TEST_F(AudioFixture, StoppingByNameStopsEveryPlaybackOfThatSoundOnly) {
    const auto first = audio.Play("Sound02");
    const auto second = audio.Play("Sound02");
    const auto other = audio.Play("Sound01");
    EXPECT_NE(first.index, second.index);
    audio.Stop("Sound02");
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_FALSE(audio.IsPlaying(second));
    EXPECT_TRUE(audio.IsPlaying(other));
    audio.Stop(other);
    EXPECT_FALSE(audio.IsPlaying("Sound01"));
}

TEST_F(AudioFixture, WhenEveryVoiceIsBusyTheOldestPlaybackGivesWay) {
    const auto oldest = audio.Play("Sound02");
    std::vector<Audio::Voice> rest;
    // Counting from 1 leaves room for the playback already started, so the loop fills the
    // remaining voices exactly.
    for (int i = 1; i < device.voiceCount(); ++i) {
        rest.push_back(audio.Play("Sound02"));
    }
    const auto newest = audio.Play("Sound01");
    // The new playback takes over the same index, so a handle needs more than its index to tell
    // the two apart.
    EXPECT_EQ(newest.index, oldest.index);
    EXPECT_FALSE(audio.IsPlaying(oldest));  // a stale handle must not reach the new playback
    audio.Stop(oldest);
    EXPECT_TRUE(audio.IsPlaying(newest));
    for (const auto& voice : rest) {
        EXPECT_TRUE(audio.IsPlaying(voice));
    }
}

TEST_F(AudioFixture, SoundsAreHeardAtTheirVolumeAndNotAtAllWhileMuted) {
    (void)audio.Play("Sound02");
    device.Advance(0.05f);
    const float full = device.heardPeak();
    EXPECT_GT(full, 0.1f);

    (void)audio.Play("Sound02", 0.25f);
    // Started and stopped at once, so this blip adds nothing to the peak measured below.
    audio.Stop(audio.Play("Sound01"));
    EXPECT_EQ(device.calls().entries()[1].volume, 0.25f);
    // Ends both running pops, so the next peak covers one quiet pop over the same first 0.05 s as
    // the loud one.
    audio.Stop("Sound02");
    (void)audio.Play("Sound02", 0.25f);
    device.Advance(0.05f);
    EXPECT_NEAR(device.heardPeak(), 0.25f * full, 1e-4f);

    audio.muted(true);
    EXPECT_TRUE(audio.muted());
    const auto later = audio.Play("Sound01");
    device.Advance(0.05f);
    EXPECT_EQ(device.heardPeak(), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(later));  // silent, yet it runs its course
    audio.muted(false);
    // The blip is now 0.07 s into its 0.1 s, so there is still something to hear once the mute is
    // lifted.
    device.Advance(0.02f);
    EXPECT_GT(device.heardPeak(), 0.0f);
}

TEST_F(AudioFixture, AnUnknownSoundIsReportedOnceAndPlaysNothing) {
    testing::internal::CaptureStderr();
    const auto voice = audio.Play("Sound99");
    (void)audio.Play("Sound99");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.IsPlaying(voice));
    // The whole captured text is compared, so a second line for the second Play would fail here.
    EXPECT_EQ(said, "popcascade: no sound named 'Sound99'\n");
    EXPECT_TRUE(device.calls().entries().empty());
}

TEST(AudioMixer, SumsVoicesAtTheirVolumesClampsAndFreesFinishedOnes) {
    const engine::SoundClip loud("loud", {0.75f, 0.75f, 0.75f}, 48000);
    const engine::SoundClip quiet("quiet", {0.5f, -0.25f}, 48000);
    struct Case {
        float loudVolume, quietVolume;
        std::array<float, 4> heard;
    };
    // In the second case the first sample is 0.5 * 0.75 + 0.5 = 0.875. In the last, the volumes 2
    // and -1 become 1 and 0, which leaves the loud clip alone.
    for (const Case& c :
         {Case{1.0f, 1.0f, {1.0f, 0.5f, 0.75f, 0.0f}},  // 1.25 clamped
          Case{0.5f, 1.0f, {0.875f, 0.125f, 0.375f, 0.0f}}, Case{0.0f, 0.5f, {0.25f, -0.125f, 0.0f, 0.0f}},
          Case{2.0f, -1.0f, {0.75f, 0.75f, 0.75f, 0.0f}}}) {  // volumes kept within 0..1
        SCOPED_TRACE(testing::Message() << c.loudVolume << " " << c.quietVolume);
        engine::AudioMixer mixer;
        mixer.Start(0, loud, c.loudVolume);
        mixer.Start(3, quiet, c.quietVolume);
        // Filled with 9 so that leftovers show: the mixer must overwrite the buffer and write 0
        // where both clips have ended.
        std::array<float, 4> out = {9.0f, 9.0f, 9.0f, 9.0f};
        mixer.Mix(out);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i], c.heard[i]) << "sample " << i;
        }
        // In each case the largest sample is among the first two, so comparing those is enough.
        // The peak is taken after clamping: 1.0, not 1.25.
        EXPECT_FLOAT_EQ(mixer.lastPeak(), std::max(std::abs(c.heard[0]), std::abs(c.heard[1])));
        EXPECT_FALSE(mixer.IsPlaying(0));
        EXPECT_FALSE(mixer.IsPlaying(3));
    }
}

TEST(AudioMixer, AMutedMixerIsSilentWhileItsVoicesRunOn) {
    const engine::SoundClip clip("ramp", {0.1f, 0.2f, 0.3f, 0.4f}, 48000);
    engine::AudioMixer mixer;
    mixer.Start(0, clip, 1.0f);
    mixer.muted(true);
    // Half the clip's length, so the muted mix uses up 0.1 and 0.2 and leaves 0.3 and 0.4 for the
    // next one.
    std::array<float, 2> out{};
    mixer.Mix(out);
    EXPECT_EQ(out, (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(mixer.lastPeak(), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(0));
    mixer.muted(false);
    mixer.Mix(out);  // resumes where the sound would have been, not from its start
    EXPECT_EQ(out, (std::array<float, 2>{0.3f, 0.4f}));
    // The voice is freed by the mix that reads its last sample, not by the one after.
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(SoundSynthesizer, SoundsAreAudibleBoundedAndOfTheAskedLength) {
    for (const auto& clip :
         {SoundSynthesizer::Blip("b", 880.0f, 0.08f), SoundSynthesizer::Pop("p", 300.0f, 0.2f),
          SoundSynthesizer::Glide("g", 400.0f, 800.0f, 0.25f)}) {
        SCOPED_TRACE(clip.name());
        float peak = 0.0f;
        for (const float sample : clip.samples()) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::abs(clip.samples().front()), 0.01f);  // no click at the start
        EXPECT_NEAR(clip.duration(), clip.name() == "b" ? 0.08f : clip.name() == "p" ? 0.2f : 0.25f, 1e-3f);
    }
}
