// Rigidbody: makes the collider on its object move under Bullet (dynamic) or follow its transform
// and push others (kinematic). Fields are read by the world before every physics step; velocities
// and the pose are written back after it, without interpolation.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

struct PhysicsBody;
class Collider;

// How AddForce treats its vector.
enum class ForceMode {
    Force,           // mass × distance / s², applied over the next step
    Acceleration,    // distance / s², applied over the next step whatever the mass
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once whatever the mass
};

class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody() = default;
    // A copy keeps the settings and velocities, none of the Bullet state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Mass in kilograms; a value that is not positive is clamped (with one warning).
    float mass = 1.0f;
    // Linear drag per second: each step the velocity is divided by (1 + drag × step).
    float drag = 0.0f;
    // Angular drag per second, as drag.
    float angularDrag = 0.05f;
    // Whether the world's gravity pulls the body.
    bool useGravity = true;
    // A kinematic body is moved by its transform (or MovePosition), not by forces.
    bool isKinematic = false;
    // Keeps the body from turning under contacts and forces.
    bool freezeRotation = false;
    // World velocity in units per second; refreshed after every step, pushed when changed.
    glm::vec3 velocity{0.0f};
    // World angular velocity in radians per second; as velocity.
    glm::vec3 angularVelocity{0.0f};

    void OnEnable() override;
    void OnDisable() override;

    // Adds `value` per `mode`. VelocityChange and Impulse change `velocity` at once.
    void AddForce(glm::vec3 value, ForceMode mode = ForceMode::Force);
    // Moves the body to `position` (world) at the next step: a kinematic body sweeps there and
    // pushes what it meets; a dynamic one is placed there. The last call before a step wins.
    void MovePosition(glm::vec3 position);
    // As MovePosition, for the rotation.
    void MoveRotation(glm::quat rotation);
    // The body's world position as the physics world has it (the transform's when not simulated).
    glm::vec3 Position() const;
    // The body's world rotation as the physics world has it.
    glm::quat Rotation() const;
    // True while the body is asleep (at rest and not simulated until something wakes it).
    bool IsSleeping() const;
    // Wakes the body up.
    void WakeUp();
    // The collider this body simulates, or nullptr.
    Collider* AttachedCollider() const;

private:
    friend struct PhysicsBody;
    friend class PhysicsWorld;
    PhysicsBody* body = nullptr;  // owned by the world; set while enabled
    bool attached = false;
    bool warnedBadMass = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pendingForce{0.0f};
};

}  // namespace pindrow
