// ChoiceGateTrigger: the level content's binding for a choice gate's ChoicePortal: a thin trigger
// across the track just past the gate's pickups; the first time the player's model passes it,
// the portal removes the choices left and fades its panels. Leans on ChoicePortal and physics
// trigger entries.
#pragma once

#include "character/choice_portal.h"
#include "platform/core/behaviour.h"
#include "platform/core/layers.h"

namespace pindrow {

class ChoiceGateTrigger : public Behaviour<ChoiceGateTrigger> {
public:
    // The gate's portal.
    Ref<ChoicePortal> portal;
    // Layers of the player's models.
    LayerMask playerLayer;
    // Set once the portal has been told; later passes do nothing.
    bool used = false;

    // An entrant on playerLayer calls portal->DisablePortals() once.
    void OnTriggerEntry(Collider& other) override;
    void VisitRefs(RefVisitor& visitor) override { visitor(portal); }
};

}  // namespace pindrow
