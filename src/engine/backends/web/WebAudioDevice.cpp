/*
 * Plays clips through script functions that share one state object, Module.pcAudio, while the C++
 * side maps each clip to its buffer number. Start registers a clip's samples on first use, then
 * starts a new source on the voice, replacing what played there. The audio context exists only
 * after a first input event, so samples are kept as plain arrays until a start finds the context
 * running.
 */
#include "engine/backends/web/WebAudioDevice.h"

#include <emscripten.h>

#include "engine/services/SoundClip.h"

// The page side: one AudioContext, made and resumed on the first touch or
// click, the clips' buffers by number and the voices' sources. (Kept from the
// formatter, which would split the script's operators.)
// clang-format off
EM_JS(void, pc_audio_install, (), {
    if (Module.pcAudio) return;
    var audio = {context: null, output: null, muted: false, buffers: [], voices: []};
    function unlock() {
        if (!audio.context) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            audio.context = new Context();
            audio.output = audio.context.createGain();
            // A mute requested before the context existed was only remembered, so it is applied
            // here.
            audio.output.gain.value = audio.muted ? 0 : 1;
            audio.output.connect(audio.context.destination);
        }
        // Runs on later input too, so a context the browser has suspended wakes at the next touch
        // or key.
        if (audio.context.state == 'suspended') audio.context.resume();
    }
    audio.stop = function(voice) {
        var playing = audio.voices[voice];
        if (playing) {
            // The handler is detached first, since this stop clears the voice itself. An exception
            // from stop() is swallowed so that the voice is still cleared.
            playing.source.onended = null;
            try { playing.source.stop(); } catch (e) {}
        }
        audio.voices[voice] = null;
    };
    ['pointerdown', 'touchstart', 'keydown'].forEach(function(type) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
    });
    Module.pcAudio = audio;
});

// The samples arrive as a byte address in the wasm heap; shifting by 2 gives the float index, so
// address 4096 is index 1024. slice() copies them, so the page does not depend on that memory
// afterwards. The result is the entry's index.
EM_JS(int, pc_audio_buffer, (const float* samples, int count, int rate), {
    var audio = Module.pcAudio;
    audio.buffers.push({samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate: rate, made: null});
    return audio.buffers.length - 1;
});

EM_JS(void, pc_audio_stop, (int voice), { Module.pcAudio.stop(voice); });

// The voice is stopped even when the new sound cannot start. Without a running context the sound
// is dropped, not queued. The ended handler compares sources, so a late event from an earlier
// sound cannot clear the voice of a newer one.
EM_JS(void, pc_audio_start, (int voice, int buffer, float volume), {
    var audio = Module.pcAudio;
    var entry = audio.buffers[buffer];
    audio.stop(voice);
    if (!audio.context || audio.context.state != 'running') return;
    if (!entry.made) {
        // One channel at the clip's own rate, made once and reused by later starts.
        entry.made = audio.context.createBuffer(1, entry.samples.length, entry.rate);
        entry.made.copyToChannel(entry.samples, 0);
    }
    var source = audio.context.createBufferSource();
    source.buffer = entry.made;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.output);
    var playing = {source: source};
    source.onended = function() { if (audio.voices[voice] == playing) audio.voices[voice] = null; };
    audio.voices[voice] = playing;
    source.start();
});

// Acts on the shared output gain, so sounds keep running while muted and are heard again in
// mid-play.
EM_JS(void, pc_audio_mute, (int muted), {
    var audio = Module.pcAudio;
    audio.muted = muted != 0;
    if (audio.output) audio.output.gain.value = audio.muted ? 0 : 1;
});

EM_JS(int, pc_audio_playing, (int voice), { return Module.pcAudio.voices[voice] ? 1 : 0; });
// clang-format on

namespace engine {

WebAudioDevice::WebAudioDevice() {
    pc_audio_install();
}

void WebAudioDevice::Start(int voice, const SoundClip& clip, float volume) {
    pc_audio_start(voice, BufferOf(clip), volume);
}

void WebAudioDevice::Mute(bool muted) {
    pc_audio_mute(muted ? 1 : 0);
}

void WebAudioDevice::Stop(int voice) {
    pc_audio_stop(voice);
}

bool WebAudioDevice::IsPlaying(int voice) const {
    return pc_audio_playing(voice) != 0;
}

// Clips are told apart by address, not content: two equal clips get two buffers, and a clip must
// stay in place while the device is used.
int WebAudioDevice::BufferOf(const SoundClip& clip) {
    if (const auto found = buffers_.find(&clip); found != buffers_.end()) {
        return found->second;
    }
    const auto samples = clip.samples();
    const int buffer = pc_audio_buffer(samples.data(), static_cast<int>(samples.size()), clip.sampleRate());
    buffers_.emplace(&clip, buffer);
    return buffer;
}

}  // namespace engine
