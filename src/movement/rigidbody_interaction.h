// RigidbodyInteraction: lets the capsule controller on its object push the dynamic bodies it runs
// into, horizontally, unless it is moving steeply down. Leans on the physics layer's controller hits.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"

namespace pindrow {

class RigidbodyInteraction : public Behaviour<RigidbodyInteraction> {
public:
    // Speed given to a pushed body per unit of the controller's move direction.
    int32_t pushPower = 1;

    void OnControllerHit(const ControllerHit& hit) override;
};

}  // namespace pindrow
