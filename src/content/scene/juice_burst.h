// JuiceBurst: fills a world-space particle system with one burst drawn from its own random
// stream, not the scene's, so an effect added for the eye leaves every random draw of play (the
// run-out's multipliers, the diamonds) where it was. The burst's particles replace the system's
// live ones; the system then moves, ages and fades them as usual. The scratch storage is made
// with the burst, so playing allocates nothing. Leans on the particle layer.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/random.h"
#include "platform/particles/particle.h"
#include "platform/particles/particle_system.h"
#include "platform/render/color.h"

namespace pindrow {

class JuiceBurst {
public:
    JuiceBurst(int capacity, uint64_t seed) : rng(seed), scratch(static_cast<std::size_t>(capacity)) {}

    int count = 10;
    FloatRange speed{1.0f, 2.0f};
    FloatRange size{0.5f, 1.0f};
    FloatRange lifetime{0.4f, 0.8f};
    // Start colours: each particle takes one of the list (mixed toward white by up to `pale`).
    std::vector<Color> colors{Color(1.0f)};
    float pale = 0.0f;
    // The sphere the particles start in, and the direction they favour (0: every direction
    // alike; a unit vector: flung that way, `spread` the share of random direction added).
    float radius = 0.5f;
    glm::vec3 aim{0.0f};
    float spread = 1.0f;

    // Replaces `system`'s live particles (in world space) with a burst around `centre`; at most
    // the system's capacity and the burst's own.
    void Play(ParticleSystem& system, glm::vec3 centre);

private:
    Random rng;
    std::vector<Particle> scratch;
};

}  // namespace pindrow
