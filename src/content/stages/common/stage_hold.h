// StageHold: keeps the runner where it stands while a stage on its object is played: the path
// follower holds still from the start of the level, so the track-end judgement never runs and the
// stage's own judge ends the level. The stage's own controls (a joystick's touch area) show only
// while the level is played, so they never take the tap to play. Leans on Interpolation and the
// game manager's events.
#pragma once

#include <vector>

#include "movement/interpolation.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class StageHold : public Behaviour<StageHold> {
public:
    // The follower to hold; found in the scene when it starts, when unset.
    Ref<Interpolation> follower;
    // Shown when the level starts, hidden when it ends.
    std::vector<Ref<GameObject>> playControls;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // Holds the follower on every frame of the level (a level start aims it at waypoint 0 again).
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(follower);
        visitor(playControls);
    }

private:
    void Hold();
    void Begin();
    void End();
    void ShowControls(bool shown);
};

}  // namespace pindrow
