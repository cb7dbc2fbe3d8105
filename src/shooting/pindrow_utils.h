// PindrowUtils: the shared play-mechanics helpers: the pointer drag of this frame, launch
// velocities along ballistic arcs, a straight position forecast and a sampled trajectory preview.
// One instance lives for the whole run. Leans on the scene core, the input snapshot and the
// physics settings (gravity, velocity solver iterations, fixed step).
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class Random;
class Rigidbody;
class Scene;

class PindrowUtils : public Behaviour<PindrowUtils> {
public:
    // The registered single instance; a second one removes its own object when created.
    static inline Ref<PindrowUtils> Instance;
    // Pointer movement of the last GetMouseInput call, in screen pixels.
    static inline float xMovement = 0.0f;
    static inline float yMovement = 0.0f;

    void OnCreate() override;
    void OnDestroy() override;

    // This frame's movement of the held primary pointer [x, y] in raw pixels, [0, 0] while it is
    // not held (or the scene has no input); stores both in xMovement / yMovement.
    static std::array<float, 2> GetMouseInput(Scene& scene);
    // The same through the instance's scene; [0, 0] without a live instance.
    static std::array<float, 2> GetMouseInput();

    // Launch velocity from `startPosition` that reaches `Target` at elevation `angle` (degrees)
    // under gravity of length |gravity|: v² = g·D² / (2·cos²θ·(D·tanθ − h)) for the horizontal
    // distance D and the height difference h. NaN in every component when the target cannot be
    // reached at that angle (D·tanθ ≤ h); the zero vector for a target straight above, below or
    // at the launch point (D = 0).
    static glm::vec3 BallisticVel(glm::vec3 startPosition, glm::vec3 Target, float angle, glm::vec3 gravity);
    // The same under the gravity of the instance's physics world (zero vector without one).
    static glm::vec3 BallisticVel(glm::vec3 startPosition, glm::vec3 Target, float angle);
    // The same from the origin: `Target` is relative to the launch point.
    static glm::vec3 BallisticVel(glm::vec3 Target, float angle);

    // startPosition + velocity × time; gravity and drag ignored.
    static glm::vec3 FutureRigidbodyPosition(float time, glm::vec3 velocity, glm::vec3 startPosition);

    // A preview of the arc of `rigidbody` (its drag) thrown from `pos` at `velocity`: `amount`
    // groups of `steps` consecutive sub-step positions, each group after a random gap of 40–79
    // unrecorded sub-steps. A sub-step is the fixed physics step divided by the default velocity
    // solver iterations. Returns a new list of steps × amount points (empty when either is < 1).
    std::vector<glm::vec3> Plot(const Rigidbody& rigidbody, glm::vec3 pos, glm::vec3 velocity, int steps, int amount);
    // The sampling behind Plot with every setting given.
    static std::vector<glm::vec3> PlotArc(Random& random, glm::vec3 gravity, float subStep, float drag, glm::vec3 pos,
                                          glm::vec3 velocity, int steps, int amount);
};

}  // namespace pindrow
