// WaterBeam: a straight jet of water from its object along the object's forward axis to the first
// obstacle on waterLayer (or MaxLength when nothing is in the way), drawn as a row of stretched
// particles on the object's own particle system whose material receives the jet's start point,
// end point, length, thickness and dissolve every frame. Splash (hit) effects stand on the
// obstacle while the jet touches one; flash effects play with them. The jet can be stopped at
// once (StopWater) or detached and dissolved (DisablePrepare); a time scale below 0.5 in any
// frame shortens it to nothing for good. Leans on the physics world's ray casts, particles, the
// renderer's material instance, the input snapshot and GameManager::OnPrepareLevel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/particles/particle.h"
#include "platform/particles/particle_system.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

namespace pindrow {

class WaterBeam : public Behaviour<WaterBeam> {
public:
    // Material properties the jet's shader reads.
    static constexpr int32_t kScale = Material::PropertyId("_Scale");
    static constexpr int32_t kStartPoint = Material::PropertyId("_StartPoint");
    static constexpr int32_t kEndPoint = Material::PropertyId("_EndPoint");
    static constexpr int32_t kDistance = Material::PropertyId("_Distance");
    static constexpr int32_t kDissolve = Material::PropertyId("_Dissolve");

    // Jet thickness scale; also half the spacing of the jet's particles and "_Scale".
    float laserScale = 1.0f;
    // Colour of every jet particle.
    Color laserColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The object placed at the jet's end; holds the hit (splash) effects.
    Ref<GameObject> HitEffect;
    // The object that holds the flash effects.
    Ref<GameObject> FlashEffect;
    // Distance from the hit surface, along its normal, at which HitEffect stands.
    float HitOffset = 0.0f;
    // Longest jet, in world units.
    float MaxLength = 10.0f;
    // Layers that stop the jet.
    LayerMask waterLayer = LayerMask::All();
    // False: at start waterLayer becomes every layer except "Player".
    bool characterWater = true;

    // Prepares (see Prepare) and listens to GameManager::OnPrepareLevel while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Puts the object and its direct children on the "Player" layer, applies characterWater and
    // finds the jet's particle system and the flash and hit effects.
    void OnStart() override;
    // The time-scale rule, the ray and the row of particles, the dissolve, and the space key that
    // stops the splashes.
    void OnFrame() override;

    // Stops the jet's particle system and sets "_Distance" to 0; a live jet is drawn again from
    // the next frame's ray.
    void StopWater();
    // Detaches the jet from its parent (it keeps its world placement), starts the dissolve
    // ("_Dissolve" grows by 5 per second) and stops the jet's updates and effects.
    void DisablePrepare();

    // Particles of the current frame: the smallest whole number covering the length at a spacing
    // of 2 × laserScale (at least 0.0001).
    int32_t ParticleCount() const { return particleCount; }
    // Local positions of the particles handed to the particle system (at most its capacity).
    const std::vector<glm::vec3>& ParticlePositions() const { return particlesPositions; }
    // The jet's own material instance, or nullptr before the first preparation or without a renderer.
    Material* LaserMaterial() const { return laserMat.get(); }
    // What the jet's ray met in the last live frame (empty when nothing): a level piece reads it
    // to find out that the jet hit the runner.
    const Ref<GameObject>& HitObject() const { return hitObject; }
    // Seconds since the dissolve began.
    float DissolveTime() const { return dissovleTimer; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(HitEffect);
        visitor(FlashEffect);
        visitor(laserPS);
        visitor(Flash);
        visitor(Hit);
        visitor(hitObject);
    }

private:
    static constexpr float EPSILON = 0.0001f;

    // Finds whichever of the jet's particle system, Flash and Hit is still empty, and the material
    // instance of the jet's renderer (again in any case); writes "_Scale".
    void Prepare();
    void FindEffects();
    // The particle count for a jet of `length`.
    void CountParticles(float length);
    // Rebuilds the row of particles and hands it to the jet's particle system.
    void AddParticles();
    static void PlayAll(const std::vector<Ref<ParticleSystem>>& systems);
    static void StopAll(const std::vector<Ref<ParticleSystem>>& systems);

    bool UpdateSaver = false;
    Ref<ParticleSystem> laserPS;
    std::vector<Ref<ParticleSystem>> Flash;
    std::vector<Ref<ParticleSystem>> Hit;
    std::shared_ptr<Material> laserMat;
    int32_t particleCount = 0;
    std::vector<Particle> particles;
    std::vector<glm::vec3> particlesPositions;
    float dissovleTimer = 0.0f;
    bool startDissovle = false;
    Ref<GameObject> hitObject;
};

}  // namespace pindrow
