// Emission, motion and ageing of a ParticleSystem. The particle array is sized once, so playing,
// emitting and simulating never allocate; a dead particle is replaced by the last live one.
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace pindrow {

// Runs particles out of a fixed array whose first count entries are live: births append at count,
// deaths shrink it. OnFrame passes the frame time to Simulate, which ages and moves the existing
// particles before it emits, so newborns stay at their start position until the next step. Bursts
// and rate emission both go through Emit, which limits the number to the free room, and EmitOne,
// which draws the start values. Current size and colour are computed on request from the remaining
// lifetime.
ParticleSystem::ParticleSystem(int maxParticles) : particles(static_cast<std::size_t>(std::max(maxParticles, 0))) {}

void ParticleSystem::SetMaxParticles(int maxParticles) {
    particles.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));
    // Without this, a smaller array would leave count pointing past its end, and Particles() would
    // span memory that is gone.
    count = std::min(count, MaxParticles());
}

void ParticleSystem::Play() {
    playing = true;
    emitting = true;
    cycleTime = 0.0f;
    rateCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { count = 0; }

void ParticleSystem::Emit(int emitCount) {
    const int room = MaxParticles() - count;
    // Negative requests become 0. With 95 of 100 slots live, a burst of 10 makes 5.
    const int n = std::clamp(emitCount, 0, room);
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Random& rng = Rng();
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Point: {
            glm::vec3 d = rng.InsideUnitSphere();
            // A vector this close to zero has no usable direction to normalize, so +z is kept.
            if (glm::dot(d, d) > 1e-12f) direction = glm::normalize(d);
            break;
        }
        case ParticleShape::Sphere: {
            glm::vec3 d = rng.InsideUnitSphere();
            position = d * radius;
            if (glm::dot(d, d) > 1e-12f) direction = glm::normalize(d);
            break;
        }
        case ParticleShape::Cone: {
            // A uniform point on the unit disc; the farther out it starts, the wider it flies.
            float r = std::sqrt(rng.Value());
            float theta = rng.Float(0.0f, 6.28318530718f);
            glm::vec2 disc(r * std::cos(theta), r * std::sin(theta));
            position = glm::vec3(disc * radius, 0.0f);
            // The clamp stays below 90 degrees, where the tangent grows without bound. At 45
            // degrees spread is 1: a rim particle flies at 45 degrees, one halfway out at about
            // 27.
            float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
            direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
            break;
        }
        case ParticleShape::Box:
            position = glm::vec3(rng.Float(-0.5f, 0.5f), rng.Float(-0.5f, 0.5f), rng.Float(-0.5f, 0.5f)) * boxSize;
            break;
    }
    // Emit has already made sure a slot is free; there is no check here. The slot may hold a dead
    // particle's values, so every field is assigned below.
    Particle& p = particles[static_cast<std::size_t>(count++)];
    // These draws follow the shape's own draws in a fixed order; reordering them changes which
    // particles a given random sequence produces.
    float speed = rng.Float(startSpeed.min, startSpeed.max);
    float size = rng.Float(startSize.min, startSize.max);
    float life = std::max(rng.Float(startLifetime.min, startLifetime.max), 0.0f);
    float mix = rng.Value();
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.startSize3D = startSizeAxes * size;
    p.startColor = ToColor32(glm::mix(startColorA, startColorB, mix));
    p.remainingLifetime = life;
    p.startLifetime = life;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0.0f) {
        glm::vec3 g = gravity * gravityModifier;
        // Gravity is given in world axes, so for local particles it is turned into the object's
        // axes first.
        if (simulationSpace == ParticleSpace::Local && g != glm::vec3(0.0f)) g = GetTransform().InverseTransformDirection(g);
        for (int i = 0; i < count;) {
            Particle& p = particles[static_cast<std::size_t>(i)];
            p.remainingLifetime -= seconds;
            if (!(p.remainingLifetime > 0.0f)) {
                // The last live particle fills the gap and i stays put, because the moved one has
                // not been aged in this step yet.
                p = particles[static_cast<std::size_t>(--count)];
                continue;
            }
            // Velocity changes before position, so the move already uses this step's gravity.
            p.velocity += g * seconds;
            p.position += p.velocity * seconds;
            ++i;
        }
        if (emitting) {
            cycleTime += seconds;
            rateCarry += std::max(rateOverTime, 0.0f) * seconds;
            // The fraction carries over between steps: 25 per second at 0.02 s adds 0.5, giving
            // one particle every second step.
            if (rateCarry >= 1.0f) {
                float whole = std::floor(rateCarry);
                rateCarry -= whole;
                // The cap comes before the cast because converting a float too large for int is
                // undefined.
                Emit(static_cast<int>(std::min(whole, 1e6f)));
            }
            const float cycle = std::max(duration, 0.001f);
            if (cycleTime >= cycle) {
                if (loop) {
                    // The overshoot is kept so cycles don't drift. A step over several cycle ends
                    // gives one burst: 2.5 s into a 1 s cycle leaves 0.5.
                    cycleTime = std::fmod(cycleTime, cycle);
                    Emit(burstCount);
                } else {
                    emitting = false;
                }
            }
        }
    }
    // Outside the time check, so even a zero step ends a one-shot whose particles were cleared.
    if (playing && !emitting && count == 0) playing = false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const int n = std::min(count, static_cast<int>(out.size()));
    std::copy_n(particles.begin(), n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> given) {
    count = std::min(static_cast<int>(given.size()), MaxParticles());
    std::copy_n(given.begin(), count, particles.begin());
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return simulationSpace == ParticleSpace::Local ? GetTransform().LocalToWorld() : glm::mat4(1.0f);
}

float ParticleSystem::LifeFraction(const Particle& p) const {
    // An infinite lifetime would give NaN and a zero one would divide by zero; both keep their
    // birth size and colour.
    if (!std::isfinite(p.startLifetime) || p.startLifetime <= 0.0f) return 0.0f;
    return std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
}

glm::vec3 ParticleSystem::ParticleSize(const Particle& p) const {
    // An end scale of 0.5 at half life gives 1 - 0.5 * 0.5, or 0.75 of the start size.
    return p.startSize3D * (1.0f + (endSizeScale - 1.0f) * LifeFraction(p));
}

Color32 ParticleSystem::ParticleColor(const Particle& p) const {
    Color32 c = p.startColor;
    if (fadeOut) c.a = static_cast<uint8_t>(std::lround(c.a * (1.0f - LifeFraction(p))));
    return c;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time().frameTime); }

}  // namespace pindrow
