// PauseControl: the play page's pause button. Pausing does what losing the window's focus does —
// the game's clock stops (time scale 0), every sound falls silent where it is, and the systems
// write what they buffer — and shows the resume overlay; Resume restores the clock's earlier
// scale and the sound. Leaving the play page while paused resumes, so no other page opens on a
// stopped clock. Sits on the pause button. Leans on the scene's clock and AudioSystem.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class PauseControl : public Behaviour<PauseControl> {
public:
    // The overlay shown while paused (with the resume button).
    Ref<GameObject> overlay;

    void Pause();
    void Resume();
    bool Paused() const { return paused; }

    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(overlay); }

private:
    bool paused = false;
    float scaleBefore = 1.0f;
};

}  // namespace pindrow
