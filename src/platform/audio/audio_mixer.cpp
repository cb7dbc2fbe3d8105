// Mixing. Positions are doubles in clip frames so that long loops at odd pitch ratios keep time;
// every voice adds straight into the output, which is scaled and clipped once at the end.
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

// Keeps a table of voices, sized once here, that callers fill and edit while Mix or Advance moves
// it forward, all under one mutex. Start claims a slot, SetOwner and StopOwner find voices again
// by owner id, and a voice that reaches its end just has its playing flag cleared. Its clip stays
// until Reap drops it or Start reuses the slot, so mixing itself frees no clip.
AudioMixer::AudioMixer(int frequency_, int maxVoices)
    : frequency(std::max(frequency_, 1)), voices(static_cast<std::size_t>(std::max(maxVoices, 1))) {}

void AudioMixer::Start(uint32_t owner, std::shared_ptr<const AudioClip> clip, bool main, float volumeScale, float volume, float pitch,
                       bool loop, bool mute) {
    // Mix and Step wrap loops modulo the clip length, so an empty clip must not reach a voice:
    // fmod by zero gives NaN.
    if (!clip || clip->Frames() == 0) return;
    std::lock_guard lock(mutex);
    Voice* slot = nullptr;
    if (main) {
        // Matches just a main voice that is still playing, so a second main start cuts off the
        // first while the owner's one-shots ring on.
        for (Voice& v : voices) {
            if (v.owner == owner && v.main && v.playing) { slot = &v; break; }
        }
    }
    if (!slot) {
        for (Voice& v : voices) {
            if (!v.playing) { slot = &v; break; }
        }
    }
    if (!slot) {
        // The lowest serial marks the voice started longest ago; it may belong to another owner
        // and may be a loop.
        slot = &*std::min_element(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) { return a.serial < b.serial; });
    }
    Voice fresh;
    fresh.clip = std::move(clip);
    fresh.playing = true;
    fresh.main = main;
    fresh.owner = owner;
    fresh.serial = ++serial;
    fresh.volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    fresh.volume = std::clamp(volume, 0.0f, 1.0f);
    fresh.pitch = std::clamp(pitch, 0.0f, 4.0f);
    fresh.loop = loop && main;
    fresh.mute = mute;
    *slot = std::move(fresh);  // a replaced clip reference is released here, on the caller's thread
}

void AudioMixer::SetOwner(uint32_t owner, float volume, float pitch, bool loop, bool mute) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.owner != owner) continue;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        v.pitch = std::clamp(pitch, 0.0f, 4.0f);
        v.loop = loop && v.main;
        v.mute = mute;
    }
}

void AudioMixer::StopOwner(uint32_t owner) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.owner == owner) v.playing = false;
    }
}

bool AudioMixer::OwnerPlaying(uint32_t owner) const {
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [owner](const Voice& v) { return v.playing && v.owner == owner; });
}

int AudioMixer::PlayingVoices() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.playing; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    master = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex);
    return master;
}

void AudioMixer::SetPaused(bool value) {
    std::lock_guard lock(mutex);
    paused = value;
}

bool AudioMixer::Paused() const {
    std::lock_guard lock(mutex);
    return paused;
}

bool AudioMixer::Step(Voice& v, double frames) const {
    const double length = static_cast<double>(v.clip->Frames());
    // Turns output frames into clip frames: 480 frames at 48000 Hz and pitch 1 move a 44100 Hz
    // clip on by 441. At pitch 0 the voice stays put and does not end by itself.
    v.position += frames * v.pitch * v.clip->Frequency() / frequency;
    if (v.position < length) return true;
    if (!v.loop) return false;
    // One step can pass the end several times, hence fmod: position 250 in a 100-frame loop
    // becomes 50.
    v.position = std::fmod(v.position, length);
    return true;
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(mutex);
    if (paused) return;
    const std::size_t frames = out.size() / 2;
    for (Voice& v : voices) {
        if (!v.playing) continue;
        const AudioClip& clip = *v.clip;
        const double length = static_cast<double>(clip.Frames());
        const double step = static_cast<double>(v.pitch) * clip.Frequency() / frequency;
        // A muted voice still runs through the loop at zero gain, so it keeps its place and ends
        // on time.
        const float gain = v.mute ? 0.0f : v.volume * v.volumeScale;
        for (std::size_t i = 0; i < frames; ++i) {
            const int64_t f0 = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(f0));
            int64_t f1 = f0 + 1;
            // A loop's last frame blends into its first, which keeps the seam continuous. Without
            // looping, At gives 0 past the end, so the sound interpolates towards silence.
            if (f1 >= clip.Frames() && v.loop) f1 = 0;
            for (int ch = 0; ch < 2; ++ch) {
                const float a = clip.At(f0, ch);
                const float b = clip.At(f1, ch);
                out[i * 2 + static_cast<std::size_t>(ch)] += (a + (b - a) * frac) * gain;
            }
            v.position += step;
            if (v.position >= length) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
        }
    }
    // Clipping waits for the full sum, so two voices at 0.8 reach 1.6 and, with master at 0.5,
    // come out as 0.8 undistorted.
    for (float& s : out) s = std::clamp(s * master, -1.0f, 1.0f);
}

void AudioMixer::Advance(int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex);
    if (paused) return;
    for (Voice& v : voices) {
        if (v.playing && !Step(v, static_cast<double>(frames))) v.playing = false;
    }
}

void AudioMixer::Reap() {
    std::unique_lock lock(mutex);
    for (Voice& v : voices) {
        if (!v.playing && v.clip) v.clip.reset();
    }
}

}  // namespace pindrow
