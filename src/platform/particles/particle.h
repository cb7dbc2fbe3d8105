// Particle: one live particle of a ParticleSystem, as GetParticles hands it out and SetParticles
// takes it back. Positions and velocities are in the system's simulation space.
#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/particles/color32.h"

namespace pindrow {

struct Particle {
    // Where it is, in the system's simulation space (world, or the system object's local space).
    glm::vec3 position{0.0f};
    // Units per second, in the same space.
    glm::vec3 velocity{0.0f};
    // Size along the system's x, y and z axes when it was born (see ParticleSystem::ParticleSize).
    glm::vec3 startSize3D{1.0f};
    // Colour when it was born (see ParticleSystem::ParticleColor).
    Color32 startColor{};
    // Seconds left to live; it dies when this reaches 0. A particle made by code lives until it is
    // replaced or cleared unless it is given a lifetime.
    float remainingLifetime = std::numeric_limits<float>::infinity();
    // Seconds it had to live when it was born; over-life effects run from here to 0.
    float startLifetime = std::numeric_limits<float>::infinity();
};

}  // namespace pindrow
