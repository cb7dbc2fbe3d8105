// StairClimb: lets a rigid body walk up low steps. Each physics step it probes straight ahead and
// to both front diagonals with a low and a high ray; where the low ray meets a step the high one
// passes over, it lifts the body a little. Leans on the physics layer (body, ray casts).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class Rigidbody;

class StairClimb : public Behaviour<StairClimb> {
public:
    // Layers that count as steps.
    LayerMask groundLayer;
    // Length of every probe ray.
    float maxDist = 0.0f;
    // Origins of the high and low probes (set by the scene).
    Ref<GameObject> stepRayUpper;
    Ref<GameObject> stepRayLower;
    // Lift speed while a step is found, world units per second of physics time.
    float stepHeight = 0.3f;

    // Takes the object's rigid body.
    void OnCreate() override;
    void OnPhysicsStep() override;
    void VisitRefs(RefVisitor& visitor) override;

    // Lift moves issued by the last physics step (one per probe direction that found a step).
    int LiftsLastStep() const { return liftsLastStep; }

private:
    void stepClimb();

    int liftsLastStep = 0;
    Ref<Rigidbody> rb;
};

}  // namespace pindrow
