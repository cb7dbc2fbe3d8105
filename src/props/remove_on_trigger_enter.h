// RemoveOnTriggerEnter: switches its own object off (inactive, not destroyed) when a body on
// one of the collisionLayer layers enters its trigger volume — a pickup that vanishes on touch.
// Leans on the scene core and the physics contacts.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/layers.h"

namespace pindrow {

class RemoveOnTriggerEnter : public Behaviour<RemoveOnTriggerEnter> {
public:
    // Layers whose bodies switch the object off.
    LayerMask collisionLayer;

    void OnTriggerEntry(Collider& other) override;
};

}  // namespace pindrow
