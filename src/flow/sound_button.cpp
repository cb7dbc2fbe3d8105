// SoundButton: icon visibility from the listener volume.
#include "flow/sound_button.h"

#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"

namespace pindrow {

// The volume is read afresh on every enable, so icons that ToggleButton left out of step with it
// are matched again here.
void SoundButton::OnEnable() {
    const float volume = AudioSystem::Of(GetScene()).ListenerVolume();
    if (GameObject* on = activeObject.Get()) on->SetActive(volume > 0.5f);
    if (GameObject* off = disableObject.Get()) off->SetActive(volume < 0.5f);
}

// Each icon flips by itself, so the pair alternates only when exactly one of them was showing.
void SoundButton::ToggleButton() {
    if (GameObject* on = activeObject.Get()) on->SetActive(!on->ActiveInHierarchy());
    if (GameObject* off = disableObject.Get()) off->SetActive(!off->ActiveInHierarchy());
}

}  // namespace pindrow
