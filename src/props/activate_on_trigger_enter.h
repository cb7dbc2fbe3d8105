// ActivateOnTriggerEnter: a sensor that switches `target` on the first time a body on
// `collisionLayer` enters its trigger (a barrier that rises as the runner nears). Leans on the
// scene core and the physics trigger entries.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class ActivateOnTriggerEnter : public Behaviour<ActivateOnTriggerEnter> {
public:
    Ref<GameObject> target;
    LayerMask collisionLayer;

    // An entrant on collisionLayer switches the target on; the sensor then goes quiet.
    void OnTriggerEntry(Collider& other) override;
    void VisitRefs(RefVisitor& visitor) override { visitor(target); }

private:
    bool fired = false;
};

}  // namespace pindrow
