/*
 * Drives Audio over a silent device, drives AudioMixer directly, and measures the synthesized
 * clips. Audio picks a voice for a Play and returns a handle to that playback; the device's time
 * moves when a test calls Advance, so lengths are checked without waiting. The mixer tests render
 * samples into memory and judge them by their peak, held against the ceiling, and by the largest
 * step between neighbours, which reveals a click. One test joins the two halves by putting a real
 * mixer behind Audio.
 */
#include "engine/services/Audio.h"

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/AudioMixer.h"
#include "engine/services/SilentAudioDevice.h"
#include "engine/services/detail/GameSounds.h"
#include "engine/services/detail/SoundSynthesizer.h"

using engine::Audio;
using engine::SoundSynthesizer;

namespace {

struct AudioFixture : testing::Test {
    AudioFixture() {
        audio.Add(SoundSynthesizer::Blip("Sound01", 660.0f, 0.1f));
        audio.Add(SoundSynthesizer::Pop("Sound02", 440.0f, 0.3f));
    }
    // The device has to be declared before audio: members are built in this order and audio takes
    // the device in its initializer. They are destroyed in reverse, so the device also outlives
    // audio.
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
    // 7 frames in all make 0.117 s, past the end of the 0.1 s blip.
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
    // Playing a sound again takes another voice, so stopping by name has two playbacks to find.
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
    // Counting starts at 1 because the oldest playback already holds a voice; the loop fills
    // exactly the remaining ones.
    for (int i = 1; i < device.voiceCount(); ++i) {
        rest.push_back(audio.Play("Sound02"));
    }
    const auto newest = audio.Play("Sound01");
    EXPECT_EQ(newest.index, oldest.index);
    EXPECT_FALSE(audio.IsPlaying(oldest));  // a stale handle must not reach the new playback
    // Both handles carry the same index, so a handle must be told apart by more than its voice, or
    // this call would stop the newer sound.
    audio.Stop(oldest);
    EXPECT_TRUE(audio.IsPlaying(newest));
    for (const auto& voice : rest) {
        EXPECT_TRUE(audio.IsPlaying(voice));
    }
}

TEST_F(AudioFixture, SoundsAreHeardAtTheirVolumeAndNotAtAllWhileMuted) {
    (void)audio.Play("Sound02");
    device.Advance(0.05f);
    // The peak of the pop's first 0.05 s at full volume is the yardstick for the quieter playback
    // below.
    const float full = device.heardPeak();
    EXPECT_GT(full, 0.1f);

    (void)audio.Play("Sound02", 0.25f);
    audio.Stop(audio.Play("Sound01"));
    // Entry 0 is the full-volume start, so entry 1 is the start at 0.25.
    EXPECT_EQ(device.calls().entries()[1].volume, 0.25f);
    audio.Stop("Sound02");
    device.Advance(0.01f);  // the cut-off sound fades away
    (void)audio.Play("Sound02", 0.25f);
    // The same first 0.05 s of the pop is measured as before, so the two peaks differ by the
    // volume alone. The short Advance above keeps the stopped pop's fade out of this measurement.
    device.Advance(0.05f);
    EXPECT_NEAR(device.heardPeak(), 0.25f * full, 1e-4f);

    audio.muted(true);
    EXPECT_TRUE(audio.muted());
    const auto later = audio.Play("Sound01");
    device.Advance(0.01f);  // fading out
    device.Advance(0.04f);
    EXPECT_EQ(device.heardPeak(), 0.0f);
    EXPECT_TRUE(audio.IsPlaying(later));  // silent, yet it runs its course
    audio.muted(false);
    // The blip has run for 0.05 s of its 0.1 s while muted, so there is still sound left to hear.
    device.Advance(0.02f);
    EXPECT_GT(device.heardPeak(), 0.0f);
}

TEST_F(AudioFixture, AnUnknownSoundIsReportedOnceAndPlaysNothing) {
    // The capture spans both calls, so the exact match below allows one message for the two.
    testing::internal::CaptureStderr();
    const auto voice = audio.Play("Sound99");
    (void)audio.Play("Sound99");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(said, "popcascade: no sound named 'Sound99'\n");
    EXPECT_TRUE(device.calls().entries().empty());
}

namespace {

// A mixer's whole output for `seconds`, mixed in blocks as a sound card asks for it.
std::vector<float> MixFor(engine::AudioMixer& mixer, float seconds) {
    std::vector<float> heard(static_cast<std::size_t>(seconds * SoundSynthesizer::kSampleRate));
    // The last block may be shorter, since a span must not reach past its buffer: 4800 samples go
    // as nine blocks of 512 and one of 192.
    for (std::size_t first = 0; first < heard.size(); first += 512) {
        mixer.Mix(std::span<float>(heard).subspan(first, std::min<std::size_t>(512, heard.size() - first)));
    }
    return heard;
}

// A click shows up as a large jump between neighbouring samples, which a peak would not reveal.
// Fewer than two samples give 0.
float LargestStep(std::span<const float> samples) {
    float step = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    }
    return step;
}

// Takes the absolute value, so a deep negative swing counts as much as a positive one; an empty
// span gives 0.
float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// A pure tone of the clips' level (0.5) at 2.4 kHz moves this much from one sample to the next;
// a wave cut off mid-swing jumps by far more.
constexpr float kLargestStep = 0.16f;
// Looser than kLargestStep, because the steps of many pops sounding together add up.
constexpr float kCrowdStep = 0.25f;

}  // namespace

TEST(AudioMixer, SumsVoicesAtTheirVolumesAndFreesFinishedOnes) {
    const engine::SoundClip loud("loud", {0.5f, 0.5f, 0.5f}, 48000);
    const engine::SoundClip quiet("quiet", {0.25f, -0.25f}, 48000);
    struct Case {
        float loudVolume, quietVolume;
        std::array<float, 4> heard;
    };
    // In the first case sample 0 is 0.5 + 0.25 = 0.75 and sample 1 is 0.5 - 0.25 = 0.25; then the
    // quiet clip has ended and 0.5 remains, followed by silence.
    for (const Case& c :
         {Case{1.0f, 1.0f, {0.75f, 0.25f, 0.5f, 0.0f}}, Case{0.5f, 1.0f, {0.5f, 0.0f, 0.25f, 0.0f}},
          Case{0.0f, 0.5f, {0.125f, -0.125f, 0.0f, 0.0f}},
          Case{2.0f, -1.0f, {0.5f, 0.5f, 0.5f, 0.0f}}}) {  // volumes kept within 0..1
        SCOPED_TRACE(testing::Message() << c.loudVolume << " " << c.quietVolume);
        engine::AudioMixer mixer;
        mixer.Start(0, loud, c.loudVolume);
        mixer.Start(3, quiet, c.quietVolume);
        // The buffer starts out full of 9s so that a Mix that added to it, or left the tail after
        // the clips untouched, would show.
        std::array<float, 4> out = {9.0f, 9.0f, 9.0f, 9.0f};
        mixer.Mix(out);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i], c.heard[i]) << "sample " << i;
        }
        EXPECT_FLOAT_EQ(mixer.lastPeak(), Peak(c.heard));
        // Both clips are shorter than the 4-sample block, so their voices are free again after one
        // Mix, even the one played at volume 0.
        EXPECT_FALSE(mixer.IsPlaying(0));
        EXPECT_FALSE(mixer.IsPlaying(3));
    }
}

TEST(AudioMixer, ALoudSumIsTurnedDownSmoothlyUnderTheCeilingNotFlattened) {
    // Two of these sum to 1.5 throughout. The clip is constant and as long as the recording, so a
    // step between samples comes from the mixer's gain and not from the sound or its end.
    const engine::SoundClip loud("loud", std::vector<float>(4800, 0.75f), 48000);
    engine::AudioMixer mixer;
    mixer.Start(0, loud, 1.0f);
    mixer.Start(1, loud, 1.0f);
    const std::vector<float> heard = MixFor(mixer, 0.1f);
    EXPECT_LE(Peak(heard), engine::AudioMixer::kCeiling + 1e-6f);
    EXPECT_GT(Peak(heard), 0.8f * engine::AudioMixer::kCeiling) << "turned down, not silenced";
    // The limiter's gain ramps down ahead of the sum's loud start instead of jumping.
    EXPECT_LT(LargestStep(heard), 0.05f);
}

TEST(AudioMixer, AHundredPopsInOneFrameStayUnderTheCeilingWithoutAClick) {
    // Through the game's voice policy: each new pop takes the oldest voice.
    struct MixingDevice final : engine::IAudioDevice {
        // Forwards to a real mixer, so that Audio's choice of voices and the mixer's fades and
        // limiter are exercised together.
        engine::AudioMixer mixer;
        int voiceCount() const override { return engine::AudioMixer::kVoiceCount; }
        void Start(int voice, const engine::SoundClip& clip, float volume) override {
            mixer.Start(voice, clip, volume);
        }
        void Stop(int voice) override { mixer.Stop(voice); }
        void Mute(bool muted) override { mixer.muted(muted); }
        bool IsPlaying(int voice) const override { return mixer.IsPlaying(voice); }
    } device;
    Audio audio(device);
    audio.Add(SoundSynthesizer::Pop("Sound02", 520.0f, 0.16f));
    std::vector<float> heard;
    // The last pops start in frame 3 and run 0.16 s, or 9.6 frames, so they are still running when
    // the twelve frames end and the mute further down acts on live voices. Volumes alternate
    // between 0.45 and 1.0.
    for (int frame = 0; frame < 12; ++frame) {
        // A hundred at once, then more in each of the next frames, cutting off pops still heard.
        for (int i = 0; i < (frame == 0 ? 100 : frame < 4 ? 20 : 0); ++i) {
            (void)audio.Play("Sound02", 0.45f + 0.55f * static_cast<float>(i % 2));
        }
        const std::vector<float> part = MixFor(device.mixer, 1.0f / 60.0f);
        // Voices are cut off between two frames, so a click would sit on the seam; measuring the
        // joined recording catches it.
        heard.insert(heard.end(), part.begin(), part.end());
    }
    EXPECT_LE(Peak(heard), engine::AudioMixer::kCeiling + 1e-6f);
    EXPECT_GT(Peak(heard), 0.3f) << "the crowd is heard";
    // A pop cut off mid-swing at this loudness would jump by half the ceiling or more;
    // the pops' own swings and puffs of noise, summed, stay well below that.
    EXPECT_LT(LargestStep(heard), kCrowdStep);

    audio.muted(true);  // muting fades as well
    const std::vector<float> muted = MixFor(device.mixer, 0.05f);
    EXPECT_LT(LargestStep(muted), kLargestStep);
    // The fade may take kFadeSamples; from there on the output has to be exactly 0.
    EXPECT_EQ(Peak(std::span<const float>(muted).subspan(engine::AudioMixer::kFadeSamples)), 0.0f);
}

TEST(AudioMixer, AVoiceStoppedOrReplacedMidSwingFadesOutInsteadOfJumping) {
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = 0.5f * std::sin(0.03f * static_cast<float>(i));
    }
    const engine::SoundClip hum("hum", tone, 48000);
    // A clip of zeros adds nothing of its own, so what is heard after the replacement is the hum's
    // fade.
    const engine::SoundClip quiet("quiet", std::vector<float>(4800, 0.0f), 48000);
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "stopped");
        engine::AudioMixer mixer;
        mixer.Start(2, hum, 1.0f);
        std::vector<float> heard =
            MixFor(mixer, 0.0011f);  // 52 samples: 0.5 sin(1.56), at the top of a swing
        if (replaced) {
            mixer.Start(2, quiet, 1.0f);
        } else {
            mixer.Stop(2);
        }
        // A stopped voice counts as free at once, although its fade is still to be mixed; a
        // replaced one is busy with the new clip.
        EXPECT_EQ(mixer.IsPlaying(2), replaced);
        const std::vector<float> after = MixFor(mixer, 0.01f);
        // The stop or replacement falls between the two recordings, so they are joined before the
        // largest step is measured.
        heard.insert(heard.end(), after.begin(), after.end());
        EXPECT_GT(Peak(heard), 0.45f);
        EXPECT_LT(LargestStep(heard), 0.02f) << "the hum's own swing is 0.015 a sample";
        EXPECT_EQ(Peak(std::span<const float>(after).subspan(engine::AudioMixer::kFadeSamples)), 0.0f);
    }
}

TEST(AudioMixer, AMutedMixerIsSilentWhileItsVoicesRunOn) {
    // No two samples of the ramp are equal, so a single output value tells how far the voice has
    // got. The ramp must be longer than the two buffers mixed below.
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = 0.1f + 0.0001f * static_cast<float>(i);
    }
    const engine::SoundClip clip("ramp", ramp, 48000);
    engine::AudioMixer mixer;
    mixer.Start(0, clip, 1.0f);
    mixer.muted(true);
    std::vector<float> out(engine::AudioMixer::kFadeSamples + 10);
    mixer.Mix(out);
    EXPECT_EQ(out.back(), 0.0f) << "faded out within a few milliseconds";
    // The fade falls faster than the ramp rises, so the first sample is the loudest of the block.
    EXPECT_EQ(mixer.lastPeak(), out.front());
    EXPECT_TRUE(mixer.IsPlaying(0));
    mixer.muted(false);
    std::vector<float> more(engine::AudioMixer::kFadeSamples + 10);
    mixer.Mix(more);  // fades back in where the sound would have been, not at its start
    // Both buffers end 10 samples after a fade, at full gain. The voice moved on through the muted
    // block too, so its position is the length of both buffers together.
    EXPECT_FLOAT_EQ(more.back(), ramp[out.size() + more.size() - 1]);
}

TEST(SoundSynthesizer, SoundsAreAudibleBoundedOfTheAskedLengthAndFreeOfClicks) {
    // The second note starts at 0.06 s and lasts 0.2 s, outlasting the first, so the tune is
    // expected to take 0.26 s.
    const std::array<SoundSynthesizer::Note, 2> notes{{{0.0f, 1319.0f, 0.12f}, {0.06f, 1976.0f, 0.2f}}};
    struct Case {
        engine::SoundClip clip;
        float seconds = 0.0F;
    };
    for (const Case& c : {Case{SoundSynthesizer::Blip("blip", 880.0f, 0.08f), 0.08f},
                          Case{SoundSynthesizer::Pop("pop", 520.0f, 0.2f), 0.2f},
                          Case{SoundSynthesizer::Glide("glide", 400.0f, 800.0f, 0.25f), 0.25f},
                          Case{SoundSynthesizer::Tune("tune", notes), 0.26f}}) {
        SCOPED_TRACE(c.clip.name());
        const auto samples = c.clip.samples();
        EXPECT_GT(Peak(samples), 0.1f);
        EXPECT_LE(Peak(samples), 1.0f);
        // A clip has to begin and end near 0, or starting it and running off its end would each
        // make a jump that LargestStep, which looks inside the clip, cannot see.
        EXPECT_LT(std::abs(samples.front()), 1e-3f);
        EXPECT_LT(std::abs(samples.back()), 1e-3f);
        EXPECT_LT(LargestStep(samples), kLargestStep);
        EXPECT_NEAR(c.clip.duration(), c.seconds, 1e-3f);
    }
    const std::vector<engine::SoundClip> game = engine::GameSounds::Make();
    // The game's own set is held to the same limits; a sound added to it or removed changes this
    // count.
    EXPECT_EQ(game.size(), 6u);
    for (const engine::SoundClip& clip : game) {
        SCOPED_TRACE(clip.name());
        EXPECT_GT(Peak(clip.samples()), 0.1f);
        EXPECT_LE(Peak(clip.samples()), 1.0f);
        EXPECT_LT(std::abs(clip.samples().front()), 1e-3f);
        EXPECT_LT(std::abs(clip.samples().back()), 1e-3f);
        EXPECT_LT(LargestStep(clip.samples()), kLargestStep);
    }
}
