// Pausing from the play page.
#include "content/scene/pause_control.h"

#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"

namespace pindrow {

// One flag pairs Pause with Resume, so a second Pause returns early and cannot replace the saved
// time scale with the stopped clock's 0.
void PauseControl::Pause() {
    if (paused) return;
    Scene& scene = GetScene();
    paused = true;
    // Saved before the clock stops: a slowed 0.5 comes back as 0.5 on Resume.
    scaleBefore = scene.time.timeScale;
    scene.time.timeScale = 0.0f;
    if (AudioSystem* audio = scene.GetSystem<AudioSystem>()) audio->SetPaused(true);
    scene.Suspend();
    if (GameObject* o = overlay.Get()) o->SetActive(true);
}

void PauseControl::Resume() {
    if (!paused) return;
    Scene& scene = GetScene();
    paused = false;
    scene.time.timeScale = scaleBefore;
    if (AudioSystem* audio = scene.GetSystem<AudioSystem>()) audio->SetPaused(false);
    if (GameObject* o = overlay.Get()) o->SetActive(false);
}

// When nothing is paused, this leaves the clock and sound alone.
void PauseControl::OnDisable() { Resume(); }

}  // namespace pindrow
