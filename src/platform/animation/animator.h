// Animator: plays an AnimatorController on one model. Holds the parameter values (addressed by
// name hashes), runs each layer's state machine, blends across transitions and writes the pose
// onto the model's limb objects in OnLateFrame, after game code has set parameters in OnFrame.
// Leans on the scene core and animator_controller.h.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/animation/pose.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace pindrow {

class GameObject;

class Animator : public Behaviour<Animator> {
public:
    // The hash a parameter is addressed by. Compute it once (a static const member of the caller).
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Plays `controller` (shared, never changed while played): parameters take their defaults
    // and every layer enters its default state. Allocates; do it while building content.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller.get(); }

    // Parameter access by hash. Setting or reading a parameter the controller lacks, or of
    // another type, is ignored (reads give 0 / false) with one warning per animator.
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    // A bool's value, or whether a trigger is set.
    bool GetBool(int id) const;
    // Sets a trigger; it stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool HasParameter(int id) const;

    // Multiplies the playback of every state (0 freezes the pose).
    float speed = 1.0f;

    // The layer's current state index (the target once a transition has completed), or -1.
    int CurrentState(int layer = 0) const;
    // Name of the current state, or "".
    std::string_view CurrentStateName(int layer = 0) const;
    // True while the layer blends into its next state.
    bool IsInTransition(int layer = 0) const;
    // The state the layer is blending into, or -1.
    int NextState(int layer = 0) const;
    // Seconds of clip time of the current state over its clip length (not wrapped).
    float NormalizedTime(int layer = 0) const;

    // Finds the limb objects below this object again and captures their present placement as the
    // rest pose. Runs by itself before the first evaluation.
    void Rebind();
    // True when the limb was found (Root always is once bound).
    bool HasLimb(Limb limb) const;

    // Advances every layer by `seconds` (times `speed`), fires at most one transition per layer,
    // and writes the blended pose: local rotation of each limb, local position offset of the Hips
    // and the others, local scale of the root. OnLateFrame calls it with the scaled frame time.
    void Evaluate(float seconds);

    void OnEnable() override;
    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

private:
    struct Value {
        int hash;
        AnimatorParameterType type;
        float value;
    };
    struct LayerRun {
        int state = -1;
        float time = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float blend = 0.0f;
        float blendDuration = 0.0f;
    };
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    Value* Find(int id, AnimatorParameterType type);
    const Value* Find(int id, AnimatorParameterType type) const;
    void Unknown(int id) const;
    void ResetLayers();
    float StateRate(const AnimatorState& state) const;
    bool Holds(const AnimatorTransition& transition, const LayerRun& run, const AnimatorLayer& layer) const;
    void Fire(const AnimatorTransition& transition, LayerRun& run);
    void SampleState(const AnimatorState& state, float time, Pose& out) const;
    void Apply(const Pose& pose);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Value> values;
    std::vector<LayerRun> runs;
    std::array<Ref<GameObject>, kLimbCount> limbs{};
    std::array<Rest, kLimbCount> rest{};
    bool bound = false;
    mutable bool warned = false;
};

}  // namespace pindrow
