// ParticleSystem: a component that emits, moves and ages a fixed-capacity set of particles in the
// frame loop (scaled frame time), drawing every random start value from the scene's Random.
// It knows nothing of drawing: the renderer reads Particles(), ParticleSize, ParticleColor and
// SimulationToWorld. Leans on the scene core (Behaviour, Transform, Random) and glm.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/particles/color32.h"
#include "platform/particles/particle.h"

namespace pindrow {

// Where new particles start and which way they fly (all in the system object's local axes).
enum class ParticleShape {
    Point,   // at the origin, in a uniformly random direction
    Sphere,  // inside a sphere of `radius`, flying outward from the centre
    Cone,    // on a disc of `radius` facing +z, flying within `angle` degrees of +z
    Box,     // inside a box of `boxSize` centred on the origin, flying along +z
};

// The space particles live in once born.
enum class ParticleSpace {
    Local,  // they move with the system's object
    World,  // they stay where they were born when the object moves
};

// How the renderer should face a particle's quad.
enum class ParticleAlignment {
    View,   // towards the camera, sized by x and y of the particle's size
    Local,  // along the simulation space's axes, sized by all three axes (stretched beams)
};

// A uniformly random float in [min, max].
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    // A system that can hold `maxParticles` live particles; the storage is made here, once.
    explicit ParticleSystem(int maxParticles = 100);

    // --- Settings (tuned by content; read when particles are born or moved) ----------------
    // Seconds of one emission cycle; a burst is emitted at the start of every cycle.
    float duration = 1.0f;
    // True: cycles repeat until Stop. False: emission ends after one cycle.
    bool loop = false;
    // True: the system plays when its object becomes active (or it is enabled).
    bool playOnEnable = false;
    // Particles emitted at once at the start of each cycle.
    int burstCount = 10;
    // Particles emitted per second while the cycle runs (0: bursts only).
    float rateOverTime = 0.0f;
    // Start values, each drawn uniformly.
    FloatRange startSpeed{1.0f, 1.0f};
    FloatRange startSize{1.0f, 1.0f};
    FloatRange startLifetime{1.0f, 1.0f};
    // Multiplies the drawn start size per axis (a stretched particle has one long axis).
    glm::vec3 startSizeAxes{1.0f};
    // The start colour is drawn between these two (one random mix of the pair).
    glm::vec4 startColorA{1.0f};
    glm::vec4 startColorB{1.0f};
    // Emission shape and its dimensions.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;
    float angle = 25.0f;
    glm::vec3 boxSize{1.0f};
    // World gravity (units/s²) times the modifier accelerates every particle; 0 floats.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleAlignment alignment = ParticleAlignment::View;
    // Size factor at the end of a particle's life (1: constant size; 0: shrinks away).
    float endSizeScale = 1.0f;
    // True: alpha falls to 0 over a particle's life.
    bool fadeOut = false;

    // --- Playing -------------------------------------------------------------------------------
    // Starts a cycle from its beginning (a burst now); a system already playing starts over.
    // Live particles stay. Never allocates.
    void Play();
    // Ends emission. Live particles finish their lives unless `clear` removes them now.
    void Stop(bool clear = false);
    // Removes every live particle; emission is unchanged.
    void Clear();
    // True from Play until Stop, or for a one-shot until its cycle ended and its last particle died.
    bool IsPlaying() const { return playing; }
    // True while the cycle emits (playing and not past the end of a one-shot cycle).
    bool IsEmitting() const { return emitting; }
    // Emits `count` particles now from the shape, playing or not. What exceeds the capacity is
    // dropped (the live particles are kept, and no random values are drawn for the dropped ones).
    void Emit(int count);
    // Advances the system by `seconds`: emission, motion, ageing. OnFrame calls it with the
    // scaled frame time; tests and tools may call it by hand.
    void Simulate(float seconds);

    // --- Live particles --------------------------------------------------------------------------
    // The live particles, valid until the next call that changes them. Order is not meaningful.
    std::span<const Particle> Particles() const { return {particles.data(), static_cast<std::size_t>(count)}; }
    int ParticleCount() const { return count; }
    int MaxParticles() const { return static_cast<int>(particles.size()); }
    // Changes the capacity (allocates; do it while building content, not during play).
    // Live particles beyond the new capacity are dropped.
    void SetMaxParticles(int maxParticles);
    // Copies up to out.size() live particles into `out`; returns how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the given ones (the first MaxParticles() of them).
    void SetParticles(std::span<const Particle> given);

    // --- For the renderer --------------------------------------------------------------------------
    // Maps simulation space to world space: the object's placement for Local, identity for World.
    glm::mat4 SimulationToWorld() const;
    // A particle's size now (start size with the over-life scale applied).
    glm::vec3 ParticleSize(const Particle& particle) const;
    // A particle's colour now (start colour with the over-life fade applied).
    Color32 ParticleColor(const Particle& particle) const;

    void OnEnable() override;
    void OnFrame() override;

private:
    void EmitOne();
    float LifeFraction(const Particle& particle) const;

    std::vector<Particle> particles;  // sized to the capacity once; the first `count` are live
    int count = 0;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0.0f;
    float rateCarry = 0.0f;
};

}  // namespace pindrow
