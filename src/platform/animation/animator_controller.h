// AnimatorController: an animation state machine described as data, shared by every Animator
// that plays it: parameters, and layers of states (each playing a procedural pose clip) joined by
// transitions with conditions, exit times and blend durations. Leans on procedural_clip.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/procedural_clip.h"

namespace pindrow {

// The hash parameters are addressed by: 32-bit FNV-1a of the name's bytes. Same name, same hash.
constexpr int AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Starting value: the float, or 0/1 for a bool (triggers start cleared).
    float defaultValue = 0.0f;
};

// How a condition tests its parameter. Triggers use IsTrue; the transition that fires on a set
// trigger clears it.
enum class ConditionMode { Greater, Less, IsTrue, IsFalse };

struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;
};

// The source index of a transition that may leave any state of its layer.
inline constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;
    int to = 0;
    // All must hold (an empty list holds always).
    std::vector<AnimatorCondition> conditions;
    // Normalized time of the source state (time over clip length, not wrapped) before which the
    // transition may not fire; negative: no exit time.
    float exitTime = -1.0f;
    // Seconds over which the source pose blends into the target pose; 0 switches at once.
    float duration = 0.1f;
    // Whether an any-state transition may restart the state the layer is already in.
    bool canTransitionToSelf = false;

    // Adds a condition and returns this transition for chaining.
    AnimatorTransition& When(int parameter, ConditionMode mode, float threshold = 0.0f);
    // Sets the exit time and returns this transition for chaining.
    AnimatorTransition& ExitAt(float normalizedTime);
    // Allows an any-state transition to restart its own target; returns this transition.
    AnimatorTransition& ToSelf();
};

struct AnimatorState {
    std::string name;
    // The pose clip; a state without one leaves the limbs to lower layers (or at rest).
    std::optional<ProceduralClip> clip;
    // Playback rate, multiplied by the float parameter `speedParameter` when it is set (non-zero).
    float speed = 1.0f;
    int speedParameter = 0;
};

// Layers run side by side; each later layer overrides the limbs its current pose drives.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};

class AnimatorController {
public:
    // A controller with one empty layer, "Base".
    AnimatorController();

    // Declares a parameter and returns its hash. A second name with the same hash, or the same
    // name declared twice, is misuse.
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    // Adds a layer and returns its index.
    int AddLayer(std::string name);
    // Adds a state to a layer and returns its index there; the first state is the default.
    int AddState(std::string name, std::optional<ProceduralClip> clip, float speed = 1.0f, int speedParameter = 0, int layer = 0);
    // Adds a transition (from a state index or kAnyState) and returns it for adding conditions.
    // The reference is valid until the next transition is added to the same layer.
    AnimatorTransition& AddTransition(int from, int to, float duration, int layer = 0);

    // The parameter with that hash, or nullptr.
    const AnimatorParameter* FindParameter(int hash) const;
    // The state's index in the layer, or -1.
    int FindState(std::string_view name, int layer = 0) const;

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return layers; }

private:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace pindrow
