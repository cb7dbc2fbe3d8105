// ArmControl: drives a rigid body (an arm) sideways by the horizontal pointer drag and keeps its
// world x between two limits late in every frame. Leans on the input snapshot and the physics body.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class Rigidbody;

class ArmControl : public Behaviour<ArmControl> {
public:
    // Smallest and largest world x of the object.
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
    // Divisor from drag pixels per frame to sideways speed.
    float damping = 10.0f;
    // The horizontal pointer movement of the current frame, pixels.
    float xMovement = 0.0f;
    // While false the arm is not driven; set when it starts.
    bool canMove = false;

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

private:
    float GetInput();

    Ref<Rigidbody> rb;
};

}  // namespace pindrow
