// AudioSource: a component that plays clips through the scene's AudioSystem: one main clip
// (Play, Stop, loop) and overlapping one-shots, with its own volume, pitch and mute. A scene
// without an AudioSystem gets a silent one on first use.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class AudioSystem;

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}
    // A copy has the same settings and plays nothing yet.
    AudioSource(const AudioSource& other);

    // The clip Play plays.
    std::shared_ptr<const AudioClip> clip;
    // 0–1; scales everything this source plays.
    float volume = 1.0f;
    // Playback rate: 1 as recorded, 2 an octave up and twice as fast (0–4).
    float pitch = 1.0f;
    // Play repeats the clip until Stop.
    bool loop = false;
    // Plays on, silently.
    bool mute = false;
    // Plays `clip` when the object becomes active (or the source is enabled).
    bool playOnEnable = false;

    // Plays `clip` from its start, replacing what an earlier Play started.
    void Play();
    // Plays `oneShot` once over whatever this source is playing, at `volumeScale` times `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops everything this source plays (its one-shots too).
    void Stop();
    // True while the clip or a one-shot of this source plays.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    // Passes changed volume, pitch, loop and mute on to the sounds under way.
    void OnLateFrame() override;

private:
    AudioSystem& System() const;
    uint32_t Owner(AudioSystem& system);

    uint32_t owner = 0;
    bool sent = false;  // settings were passed to the mixer and may need refreshing
    float sentVolume = 1.0f;
    float sentPitch = 1.0f;
    bool sentLoop = false;
    bool sentMute = false;
};

}  // namespace pindrow
