// RigidbodyCharacter: the runner's steering on each character model. While a level is played it
// shifts the model sideways in its parent's frame by the A/D keys or the pointer drag, leans it
// toward the drag and lets it jump; late in every frame it keeps the model within ±maxX. Leans
// on the scene core, the input snapshot, the physics layer (body, ground sphere test),
// PindrowUtils' pointer drag and the game manager's lifecycle.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class GameManager;
class Rigidbody;

class RigidbodyCharacter : public Behaviour<RigidbodyCharacter> {
public:
    // Marks a home position not yet captured.
    static constexpr glm::vec3 kUnsetStartPos{1.0f, 1.0f, 1.0f};

    // Sideways speed: parent-local units per second per unit of input.
    float Speed = 5.0f;
    // Jump height in world units.
    float JumpHeight = 2.0f;
    // Radius of the ground test sphere.
    float GroundDistance = 0.2f;
    // Layers that count as ground.
    LayerMask Ground;
    // Easing rate per second of the lean.
    float lerpSpeed = 5.0f;
    // Largest lean, degrees.
    float maxRot = 0.0f;
    // Lean target per unit of input per second.
    float rotationSpeed = 0.0f;
    // Half-width of the sideways corridor, parent-local units.
    float maxX = 4.0f;

    // Adds the steering to `object` as an editor would: a capsule collider first when the object
    // has no collider, and the object's rigid body as the body steered.
    static RigidbodyCharacter& AddTo(GameObject& object);

    // Takes the object's rigid body unless one is set.
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override;

    // Home position (captured once while still the unset mark) and kinematic body (OnPrepareLevel).
    void Prepare();
    // Physics on (OnNextLevel).
    void StartLevel();
    // Physics off (OnLevelEnd).
    void LevelEnd();

    // The body steered and the current lean, for readers and tests.
    Rigidbody* Body() const;
    float CurrentRot() const { return currentRot; }
    bool IsGrounded() const { return _isGrounded; }
    glm::vec3 StartPos() const { return startPos; }

private:
    Ref<Rigidbody> _body;
    bool _isGrounded = true;
    Ref<GameObject> _groundChecker;
    float currentRot = 0.0f;
    Ref<GameManager> game;
    glm::vec3 startPos = kUnsetStartPos;
};

}  // namespace pindrow
