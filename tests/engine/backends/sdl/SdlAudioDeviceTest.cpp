#include "engine/backends/sdl/detail/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/detail/SoundSynthesizer.h"

namespace {

// Picks SDL's audio driver for the devices opened while it lives.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;
};

// Waits for SDL's audio thread to take `done` true, for at most about five seconds.
template <typename Condition>
bool Eventually(Condition done) {
    for (int tries = 0; tries < 500; ++tries) {
        if (done()) {
            return true;
        }
        SDL_Delay(10);
    }
    return done();
}

}  // namespace

// SDL's dummy driver stands in for a sound card: it pulls buffers from the
// device's callback at the card's pace, so the mixing path runs as it would.
TEST(SdlAudioDevice, PlaysClipsThroughTheCallbackAtTheirVolumeAndMutes) {
    const AudioDriver driver("dummy");
    std::unique_ptr<engine::SdlAudioDevice> device;
    const engine::Status opened = engine::SdlAudioDevice::Open(device, false);
    ASSERT_TRUE(opened.ok()) << opened.message();

    const engine::SoundClip hum("hum", std::vector<float>(480000, 0.5f),
                                engine::SoundSynthesizer::kSampleRate);
    device->Start(2, hum, 0.5f);
    EXPECT_TRUE(device->IsPlaying(2));
    EXPECT_TRUE(Eventually([&] { return device->lastPeak() == 0.25f; }));

    device->Mute(true);
    EXPECT_TRUE(Eventually([&] { return device->lastPeak() == 0.0f; }));
    EXPECT_TRUE(device->IsPlaying(2));
    device->Mute(false);
    EXPECT_TRUE(Eventually([&] { return device->lastPeak() == 0.25f; }));

    device->Stop(2);
    EXPECT_FALSE(device->IsPlaying(2));
    const engine::SoundClip blip = engine::SoundSynthesizer::Blip("blip", 660.0f, 0.05f);
    device->Start(0, blip, 1.0f);
    EXPECT_TRUE(Eventually([&] { return !device->IsPlaying(0); }));  // played to its end
}

TEST(SdlAudioDevice, OpeningKeepsTheSoundLibrariesQuietUnlessVerbose) {
    // "alsa" on a machine without a card prints its lines of diagnostics; no
    // such driver at all is what a machine without any sound output looks like.
    for (const char* name : {"alsa", "none-here"}) {
        SCOPED_TRACE(name);
        const AudioDriver driver(name);
        std::unique_ptr<engine::SdlAudioDevice> device;
        testing::internal::CaptureStderr();
        const engine::Status opened = engine::SdlAudioDevice::Open(device, false);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(opened.ok(), device != nullptr);
        if (!opened.ok()) {
            EXPECT_NE(opened.message().find("no audio"), std::string::npos) << opened.message();
        }
        if (std::string(name) == "none-here") {
            EXPECT_FALSE(opened.ok());
        }
    }
}
