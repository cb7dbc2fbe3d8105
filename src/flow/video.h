// Video: shrinks chosen objects out of sight (for recording footage) and turns the space key
// into a request for a debugging pause. Leans on the input snapshot and the scene.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class Video : public Behaviour<Video> {
public:
    // Objects to shrink to scale 0.
    std::vector<Ref<GameObject>> hide;

    // Hides the objects.
    void OnEnable() override;
    // Space pressed this frame: asks the scene for a debugging pause (development builds only).
    void OnFrame() override;

    void VisitRefs(RefVisitor& visitor) override { visitor(hide); }

private:
    // Sets the local scale of every object in `hide` to 0.
    void Hide();
};

}  // namespace pindrow
