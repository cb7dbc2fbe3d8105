// Rotate: one Euler turn per physics step.
#include "props/rotate.h"

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"

namespace pindrow {

void Rotate::OnPhysicsStep() {
    GetTransform().Rotate(directionVector * static_cast<float>(speed) * Time().physicsStep, space);
}

}  // namespace pindrow
