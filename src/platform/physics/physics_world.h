// PhysicsWorld: the scene's Bullet world, one per scene (a SceneSystem). It owns every Bullet
// object and shares collision shapes, steps at the scene's fixed physics step, syncs transforms
// both ways, dispatches trigger and collision entries, and answers ray and sphere queries.
// Bullet stays behind the pimpl: nothing here includes a Bullet header.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/layers.h"
#include "platform/core/scene_system.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/raycast_hit.h"

namespace pindrow {

class Scene;
class Collider;

class PhysicsWorld : public SceneSystem {
public:
    // A world for `scene`; use Of(scene), which adds it to the scene once.
    explicit PhysicsWorld(Scene& scene);
    // Destroys the Bullet objects in reverse order of their dependencies (joints, bodies, shapes).
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, added on first use. Valid as long as the scene.
    static PhysicsWorld& Of(Scene& scene);

    // --- Settings ------------------------------------------------------------------------
    // Gravity in units per second squared; (0, -9.81, 0) by default.
    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    // Velocity solver iterations per step (10 by default); values below 1 become 1.
    int DefaultSolverIterations() const;
    void SetDefaultSolverIterations(int iterations);
    // The fixed step length in seconds (the scene's time.physicsStep).
    float PhysicsStep() const;
    // Which layers collide with which; all pairs by default. Changes apply from the next step.
    const LayerCollisionMatrix& LayerCollisions() const;
    void SetLayerCollision(int layerA, int layerB, bool collide);

    // --- Queries (see what the last step left, plus transforms written since) ----------------
    // The nearest collider on `mask` along the ray, within maxDistance; nothing for a zero
    // direction or a bad number.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = LayerMask::All(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // True when any collider on `mask` overlaps the sphere.
    bool CheckSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::All(),
                     QueryTriggers triggers = QueryTriggers::Collide);
    // Replaces `out` with the colliders on `mask` that overlap the sphere, in creation order of
    // their bodies; returns how many. `out` keeps its capacity, so reuse it to avoid allocating.
    int OverlapSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                      std::vector<Collider*>& out);

    // --- Frame loop ------------------------------------------------------------------------
    // One fixed step: push written transforms and settings, step Bullet, pull poses and
    // velocities, then dispatch trigger and collision entries.
    void OnPhysicsStep(Scene& scene, float step) override;

    // Bodies currently in the Bullet world (for tests and statistics).
    int BodyCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class CharacterJoint;
    std::unique_ptr<Impl> impl;
};

}  // namespace pindrow
