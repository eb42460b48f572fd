/*
 * Maps named clips onto a device's numbered voices. Slot i remembers the clip last started on
 * voice i and its playback number, while the device knows whether that voice still sounds, so
 * Holds asks both. Play returns the index and number as a handle, which Stop and IsPlaying honour
 * only while the slot still carries that number.
 */
#include "engine/services/Audio.h"

#include <algorithm>
#include <iostream>

#include "engine/platform/Contract.h"

namespace engine {

// The slot count is fixed here, and Play picks slot 0 without checking, so the device must have at
// least one voice.
Audio::Audio(IAudioDevice& device) : device_(device), slots_(static_cast<std::size_t>(device.voiceCount())) {}

void Audio::Add(SoundClip clip) {
    // Replacing a name destroys the old SoundClip, to which slots keep raw pointers, so it must
    // not be in use by a voice.
    PC_ASSERT(!IsPlaying(clip.name()), "a clip plays once at a time");
    std::string name = clip.name();
    clips_.insert_or_assign(std::move(name), std::make_unique<SoundClip>(std::move(clip)));
}

bool Audio::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

const SoundClip* Audio::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second.get();
}

bool Audio::Holds(const Slot& slot, int index) const {
    return slot.clip != nullptr && device_.IsPlaying(index);
}

Audio::Voice Audio::Play(std::string_view name, float volume) {
    const SoundClip* clip = Find(name);
    if (clip == nullptr) {
        if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            std::cerr << "popcascade: no sound named '" << name << "'\n";
            reported_.emplace_back(name);
        }
        return {};
    }
    // A free voice, else the one whose playback began first.
    int chosen = 0;
    // Numbers grow with each Play, so the smallest is the oldest: if three busy voices hold 7, 5
    // and 6, `chosen` goes 0, 1, 1 and voice 1 is taken over.
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (!Holds(slot, i)) {
            chosen = i;
            break;
        }
        if (slot.playback < slots_[static_cast<std::size_t>(chosen)].playback) {
            chosen = i;
        }
    }
    Slot& slot = slots_[static_cast<std::size_t>(chosen)];
    // The new number also makes handles to the replaced playback go stale.
    slot = Slot{clip, ++playbacks_};
    device_.Start(chosen, *clip, volume);
    return Voice{chosen, slot.playback};
}

void Audio::Stop(std::string_view name) {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (Holds(slot, i) && slot.clip->name() == name) {
            Stop(Voice{i, slot.playback});
        }
    }
}

void Audio::Stop(Voice voice) {
    // A stale handle ends here, so it cannot cut off a newer sound on the same voice.
    if (!IsPlaying(voice)) {
        return;
    }
    slots_[static_cast<std::size_t>(voice.index)] = Slot{};
    device_.Stop(voice.index);
}

bool Audio::IsPlaying(std::string_view name) const {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (Holds(slot, i) && slot.clip->name() == name) {
            return true;
        }
    }
    return false;
}

void Audio::muted(bool value) {
    muted_ = value;
    device_.Mute(value);
}

bool Audio::IsPlaying(Voice voice) const {
    // Rejects the default handle, whose index is -1, before it can index the slots.
    if (voice.index < 0 || voice.index >= static_cast<int>(slots_.size())) {
        return false;
    }
    const Slot& slot = slots_[static_cast<std::size_t>(voice.index)];
    return slot.playback == voice.playback && Holds(slot, voice.index);
}

}  // namespace engine
