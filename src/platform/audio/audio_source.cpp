// An audio source is an owner id in the mixer; its voices are found by that id, so a destroyed
// or disabled source simply stops them.
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"

namespace pindrow {

// Plays clips in the scene's mixer under an owner id taken on first use, and remembers the
// settings last sent so that OnLateFrame calls the mixer just when one has changed. Copying leaves
// out the id and the sent values, so a copy does not control the original's voices.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnEnable(other.playOnEnable) {}

AudioSystem& AudioSource::System() const { return AudioSystem::Of(GetScene()); }

uint32_t AudioSource::Owner(AudioSystem& system) {
    if (owner == 0) owner = system.Mixer().NewOwner();
    return owner;
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem& system = System();
    system.Mixer().Start(Owner(system), clip, true, 1.0f, volume, pitch, loop, mute);
    sent = true;
    sentVolume = volume;
    sentPitch = pitch;
    sentLoop = loop;
    sentMute = mute;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioSystem& system = System();
    system.Mixer().Start(Owner(system), std::move(oneShot), false, volumeScale, volume, pitch, false, mute);
    // Older voices of this source may still have earlier settings. Recording the new ones over
    // them would hide the change from OnLateFrame, so a one-shot records them just on the first
    // send.
    if (!sent) {
        sent = true;
        sentVolume = volume;
        sentPitch = pitch;
        sentLoop = loop;
        sentMute = mute;
    }
}

void AudioSource::Stop() {
    // Without an id nothing was started, and returning here also keeps System() from adding an
    // audio system to the scene merely to stop nothing.
    if (owner == 0) return;
    System().Mixer().StopOwner(owner);
}

bool AudioSource::IsPlaying() const {
    if (owner == 0) return false;
    return System().Mixer().OwnerPlaying(owner);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnLateFrame() {
    if (!sent || (volume == sentVolume && pitch == sentPitch && loop == sentLoop && mute == sentMute)) return;
    System().Mixer().SetOwner(owner, volume, pitch, loop, mute);
    sentVolume = volume;
    sentPitch = pitch;
    sentLoop = loop;
    sentMute = mute;
}

}  // namespace pindrow
