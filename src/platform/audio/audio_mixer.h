// AudioMixer: the software mixer behind the audio system. A fixed table of voices, each playing
// one clip at its own volume and pitch (linear-interpolated resampling), summed into an
// interleaved stereo float buffer, scaled by the master volume and clipped to [-1, 1].
// Safe to call from the game thread and the sound device's thread at once (one mutex).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pindrow {

class AudioMixer {
public:
    // A mixer producing `frequency` frames per second with room for `maxVoices` sounds at once.
    explicit AudioMixer(int frequency = 48000, int maxVoices = 32);

    // A fresh owner id; every voice belongs to an owner (an audio source).
    uint32_t NewOwner() { return nextOwner.fetch_add(1, std::memory_order_relaxed); }

    // Starts `clip` for `owner` with the owner's settings (see SetOwner). A main voice loops when
    // `loop` is set and replaces the owner's previous main voice; other voices (one-shots, scaled
    // by `volumeScale`) overlap and never loop. With every voice busy the oldest is taken over.
    // Never allocates. A null or empty clip is ignored.
    void Start(uint32_t owner, std::shared_ptr<const AudioClip> clip, bool main, float volumeScale, float volume, float pitch,
               bool loop, bool mute);
    // The owner's settings, applied to all its voices (volume in [0, 1], pitch in [0, 4]).
    void SetOwner(uint32_t owner, float volume, float pitch, bool loop, bool mute);
    // Stops every voice of the owner.
    void StopOwner(uint32_t owner);
    // True while a voice of the owner plays.
    bool OwnerPlaying(uint32_t owner) const;
    // Voices playing now.
    int PlayingVoices() const;

    // Scales the whole mix (clamped to [0, 1]).
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // While paused the mix is silence and no voice advances.
    void SetPaused(bool paused);
    bool Paused() const;

    int Frequency() const { return frequency; }
    // Writes the next out.size() / 2 stereo frames into `out` (left, right, left, ...).
    void Mix(std::span<float> out);
    // Advances every voice by `frames` without producing sound (a run with no device).
    void Advance(int64_t frames);
    // Releases the clips of finished voices; call on the game thread so no clip is freed on the
    // device's thread.
    void Reap();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // kept while the voice exists; reaped when finished
        bool playing = false;
        bool main = false;
        uint32_t owner = 0;
        uint64_t serial = 0;
        double position = 0.0;  // in clip frames
        float volumeScale = 1.0f;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
    };
    // Moves one voice forward; false when it ended.
    bool Step(Voice& voice, double frames) const;

    const int frequency;
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    uint64_t serial = 0;
    float master = 1.0f;
    bool paused = false;
    std::atomic<uint32_t> nextOwner{1};
};

}  // namespace pindrow
