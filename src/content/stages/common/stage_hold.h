// StageHold: keeps the runner where it stands while a stage on its object is played: the path
// follower holds still from the start of the level, so the track-end judgement never runs and the
// stage's own judge ends the level. The stage's own controls (a joystick's touch area) show only
// while the level is played, so they never take the tap to play. Leans on Interpolation and the
// game manager's events. The runner's shown model and its meter stand between the camera and the
// stage: they are out of sight while the stage is played and back when it ends.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "movement/interpolation.h"
#include "movement/rigidbody_character.h"
#include "platform/core/behaviour.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {

class StageHold : public Behaviour<StageHold> {
public:
    // The follower to hold; found in the scene when it starts, when unset.
    Ref<Interpolation> follower;
    // Shown when the level starts, hidden when it ends.
    std::vector<Ref<GameObject>> playControls;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    // Lets go of the follower's sight: the model and meter come back.
    void OnDisable() override;
    // Holds the follower on every frame of the level (a level start aims it at waypoint 0 again).
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(follower);
        visitor(playControls);
        visitor(hidden);
        visitor(meter);
        visitor(steering);
    }

private:
    void Hold();
    void Begin();
    void End();
    void ShowControls(bool shown);
    // Hides the runner's shown model and its meter and holds its steering (Begin), or gives back
    // what it hid and held.
    void ClearSight(bool clear);

    std::vector<Ref<MeshRenderer>> hidden;
    std::vector<MeshRenderer*> found;  // the model's renderers while ClearSight looks at them
    Ref<GameObject> meter;
    glm::vec3 meterScale{1.0f};
    // The hidden model's steering, held still while the stage takes the finger (else the drag
    // that plays the stage would walk the model sideways and the camera with it).
    Ref<RigidbodyCharacter> steering;
    float steeringSpeed = 0.0f;
    // True while the model and the meter are out of sight.
    bool cleared = false;
};

}  // namespace pindrow
