// Rotate: spins its object at a constant Euler rate on every physics step, about the world axes
// or the object's own. The shot border switches it off to stop a caught ball. Leans on the
// scene's transforms and fixed step.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace pindrow {

class Rotate : public Behaviour<Rotate> {
public:
    // Rotation rate per axis in degrees per second at speed 1.
    glm::vec3 directionVector{0.0f};
    // Multiplier of directionVector.
    int32_t speed = 1;
    // The axes it turns about: the world's or the object's own.
    Space space = Space::Self;

    // Turns the object by directionVector × speed × the physics step (degrees) while enabled.
    void OnPhysicsStep() override;
};

}  // namespace pindrow
