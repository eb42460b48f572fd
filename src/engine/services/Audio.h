#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/IAudioDevice.h"
#include "engine/services/SoundClip.h"

namespace engine {

// Named sounds played on a device's voices. The same sound may play several
// times at once; when every voice is busy the oldest playback gives way.
class Audio {
  public:
    // One playback, to stop or query it later; a default one names nothing.
    struct Voice {
        int index = -1;
        std::uint32_t playback = 0;
    };

    explicit Audio(IAudioDevice& device);

    // Makes `clip` playable under its name, replacing a sound of that name
    // (which must not be playing).
    void Add(SoundClip clip);
    [[nodiscard]] bool Has(std::string_view name) const;

    // Starts the sound from its beginning at `volume` (0 to 1). An unknown
    // name is a content mistake: it is reported once on stderr and nothing plays.
    Voice Play(std::string_view name, float volume = 1.0f);
    // Stops every playback of the sound.
    void Stop(std::string_view name);
    void Stop(Voice voice);
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    [[nodiscard]] bool IsPlaying(Voice voice) const;

    // A muted device stays silent, for the sounds playing and those started
    // later, until unmuted; sounds still run their course meanwhile.
    void muted(bool value);
    [[nodiscard]] bool muted() const { return muted_; }

  private:
    struct Slot {
        const SoundClip* clip = nullptr;
        std::uint32_t playback = 0;
    };

    const SoundClip* Find(std::string_view name) const;
    bool Holds(const Slot& slot, int index) const;

    IAudioDevice& device_;
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
    std::vector<Slot> slots_;
    std::uint32_t playbacks_ = 0;
    bool muted_ = false;
    std::vector<std::string> reported_;
};

}  // namespace engine
