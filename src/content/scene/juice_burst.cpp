// JuiceBurst: one burst of particles on a private random stream.
#include "content/scene/juice_burst.h"

#include <algorithm>
#include <span>

#include "platform/particles/color32.h"

namespace pindrow {

// Fills the first n scratch entries and hands them over in one call. n is the smallest of the
// three limits: a count of 10 with a scratch of 6 and a larger system gives 6. With n at zero or
// no colours it returns before SetParticles, so the system is left untouched.
void JuiceBurst::Play(ParticleSystem& system, glm::vec3 centre) {
    const int n = std::min({count, static_cast<int>(scratch.size()), system.MaxParticles()});
    if (n <= 0 || colors.empty()) return;
    const bool aimed = glm::dot(aim, aim) > 0.0f;
    for (int i = 0; i < n; ++i) {
        Particle& p = scratch[static_cast<std::size_t>(i)];
        const glm::vec3 offset = rng.InsideUnitSphere();
        glm::vec3 direction = aimed ? aim + rng.InsideUnitSphere() * spread : offset;
        // Spread can cancel the aim, and a near-zero vector has no usable direction to normalize,
        // so such a particle goes straight up.
        if (glm::dot(direction, direction) < 1e-6f) direction = glm::vec3(0.0f, 1.0f, 0.0f);
        direction = glm::normalize(direction);
        // Without an aim, direction is this same offset normalized, so the particle moves straight
        // out from the centre.
        p.position = centre + offset * radius;
        p.velocity = direction * rng.Float(speed.min, speed.max);
        p.startSize3D = glm::vec3(rng.Float(size.min, size.max));
        const Color c = colors[static_cast<std::size_t>(rng.Int(0, static_cast<int>(colors.size())))];
        p.startColor = ToColor32(glm::mix(c, Color(1.0f, 1.0f, 1.0f, c.a), rng.Float(0.0f, pale)));
        const float life = std::max(rng.Float(lifetime.min, lifetime.max), 0.01f);
        p.remainingLifetime = life;
        p.startLifetime = life;
    }
    system.SetParticles(std::span<const Particle>(scratch.data(), static_cast<std::size_t>(n)));
}

}  // namespace pindrow
