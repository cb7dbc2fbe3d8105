// Character: a free-roaming character on a capsule controller. Walks by the "Horizontal" and
// "Vertical" axes, faces where it walks, jumps, dashes, and integrates its own gravity and drag.
// Leans on the scene core, the input snapshot and the physics layer (controller, ground test).
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class CharacterController;

class Character : public Behaviour<Character> {
public:
    // Walking speed at full axis input, world units per second.
    float Speed = 5.0f;
    // Jump height in world units.
    float JumpHeight = 2.0f;
    // Vertical acceleration, units per second squared.
    float Gravity = -9.81f;
    // Radius of the ground test sphere.
    float GroundDistance = 0.2f;
    // Dash strength.
    float DashDistance = 5.0f;
    // Layers that count as ground.
    LayerMask Ground;
    // Per-axis drag coefficients, per second.
    glm::vec3 Drag{0.0f};

    void OnStart() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

    // The character's own velocity (gravity, jumps, dashes; not the axis walk).
    glm::vec3 Velocity() const { return _velocity; }
    bool IsGrounded() const { return _isGrounded; }

private:
    Ref<CharacterController> _controller;
    glm::vec3 _velocity{0.0f};
    bool _isGrounded = true;
    Ref<GameObject> _groundChecker;
};

}  // namespace pindrow
