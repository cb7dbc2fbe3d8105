// LevelFade: opens every level with a white fade that clears: when the next level is prepared
// (after a win, a loss or a skip) the fade's object shows fully white and its routine fades it
// out, and hides it. Leans on Fade and the game manager's OnPrepareLevel.
#pragma once

#include "flow/fade.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class LevelFade : public Behaviour<LevelFade> {
public:
    // The fade (on a full-screen image that is no raycast target).
    Ref<Fade> fade;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(fade); }

    // Shows the fade and starts it clearing.
    void Play();

private:
    bool first = true;
};

}  // namespace pindrow
