// Ballistic launch velocities in single precision, the sub-stepped arc preview, and the pointer
// drag read from the scene's input snapshot.
#include "shooting/pindrow_utils.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/singleton.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kGapMin = 40;
constexpr int kGapMaxExclusive = 80;
// Horizontal distances up to this count as none (the target is straight above or below).
constexpr float kNoDistance = 1e-5f;

// Length-one direction of `v`, or the zero vector when it has (almost) no length.
glm::vec3 Direction(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}
}  // namespace

void PindrowUtils::OnCreate() {
    if (!RegisterSingleton(Instance, *this, SingletonPolicy::FirstWinsOthersLeave)) return;
    GetScene().KeepAcrossLoads(GetObject());
}

void PindrowUtils::OnDestroy() {
    if (Instance.Refers(this)) Instance.Reset();
}

std::array<float, 2> PindrowUtils::GetMouseInput(Scene& scene) {
    const InputSnapshot& input = Input::Current(scene);
    const glm::vec2 drag = input.PrimaryDrag();
    xMovement = drag.x;
    yMovement = drag.y;
    return {xMovement, yMovement};
}

std::array<float, 2> PindrowUtils::GetMouseInput() {
    if (PindrowUtils* utils = Instance.Get()) return GetMouseInput(utils->GetScene());
    xMovement = 0.0f;
    yMovement = 0.0f;
    return {0.0f, 0.0f};
}

glm::vec3 PindrowUtils::BallisticVel(glm::vec3 startPosition, glm::vec3 Target, float angle, glm::vec3 gravity) {
    glm::vec3 d(Target.x - startPosition.x, 0.0f, Target.z - startPosition.z);
    const float distance = glm::length(d);
    // Straight above, below or at the launch point there is no bearing to launch along.
    if (distance <= kNoDistance) return glm::vec3(0.0f);
    const float theta = angle * kDegreesToRadians;
    const float tanTheta = std::tan(theta);
    d.y = distance * tanTheta;
    const float h = Target.y - startPosition.y;
    // The arc y(x) = x·tanθ − g·x² / (2·v²·cos²θ) meets the target only while D·tanθ > h; at
    // equality the speed would be infinite. The caller chooses the angle.
    const float rise = distance * tanTheta - h;
    if (!(rise > 0.0f)) return glm::vec3(std::numeric_limits<float>::quiet_NaN());
    const float g = glm::length(gravity);
    const float cosTheta = std::cos(theta);
    const float speed = std::sqrt(g * distance * distance / (2.0f * cosTheta * cosTheta * rise));
    return speed * Direction(d);
}

glm::vec3 PindrowUtils::BallisticVel(glm::vec3 startPosition, glm::vec3 Target, float angle) {
    const PindrowUtils* utils = Instance.Get();
    const PhysicsWorld* world = utils ? utils->GetScene().GetSystem<PhysicsWorld>() : nullptr;
    if (!world) return glm::vec3(0.0f);
    return BallisticVel(startPosition, Target, angle, world->Gravity());
}

glm::vec3 PindrowUtils::BallisticVel(glm::vec3 Target, float angle) {
    return BallisticVel(glm::vec3(0.0f), Target, angle);
}

glm::vec3 PindrowUtils::FutureRigidbodyPosition(float time, glm::vec3 velocity, glm::vec3 startPosition) {
    return startPosition + velocity * time;
}

std::vector<glm::vec3> PindrowUtils::Plot(const Rigidbody& rigidbody, glm::vec3 pos, glm::vec3 velocity, int steps,
                                          int amount) {
    const PhysicsWorld& world = PhysicsWorld::Of(GetScene());
    const float subStep = world.PhysicsStep() / static_cast<float>(world.DefaultSolverIterations());
    return PlotArc(Rng(), world.Gravity(), subStep, rigidbody.drag, pos, velocity, steps, amount);
}

std::vector<glm::vec3> PindrowUtils::PlotArc(Random& random, glm::vec3 gravity, float subStep, float drag,
                                             glm::vec3 pos, glm::vec3 velocity, int steps, int amount) {
    if (steps < 1 || amount < 1) return {};
    std::vector<glm::vec3> points(static_cast<std::size_t>(steps) * static_cast<std::size_t>(amount), glm::vec3(0.0f));
    const float t = subStep;
    const glm::vec3 g = t * (t * gravity);
    const float f = 1.0f - t * drag;
    glm::vec3 s = velocity * t;
    auto subStepOnce = [&] {
        s = (s + g) * f;
        pos += s;
    };
    std::size_t next = 0;
    for (int group = 0; group < amount; ++group) {
        // The gap's bound is drawn afresh before every comparison, the first against a count of 0.
        for (int count = 0; count < random.Int(kGapMin, kGapMaxExclusive); ++count) subStepOnce();
        for (int k = 0; k < steps; ++k) {
            subStepOnce();
            points[next++] = pos;
        }
    }
    return points;
}

}  // namespace pindrow
