// Building a controller. Misuse (an unknown layer or state index, a clashing parameter) stops
// the content build loudly: a controller that silently lost a state would animate wrongly forever.
#include "platform/animation/animator_controller.h"

#include <string>

#include "platform/core/check.h"

namespace pindrow {

AnimatorTransition& AnimatorTransition::When(int parameter, ConditionMode mode, float threshold) {
    conditions.push_back({parameter, mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitAt(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf() {
    canTransitionToSelf = true;
    return *this;
}

// Layer 0 exists from construction on, so the default layer argument of AddState and AddTransition
// is usable at once. It still holds no states, and its defaultState of 0 names nothing until the
// first AddState.
AnimatorController::AnimatorController() { layers.push_back({"Base", {}, {}, 0}); }

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Taken before the name is moved into the list below.
    const int hash = AnimatorHash(name);
    for (const auto& p : parameters) {
        // Everything after this point addresses a parameter by hash alone, so two entries with one
        // hash could not be told apart.
        if (p.hash == hash) MisuseFatal("animator parameter \"" + name + "\" clashes with \"" + p.name + "\" (same name or same hash); rename one");
    }
    // A trigger drops the default it was given: passing 1 for one still stores 0.
    parameters.push_back({std::move(name), hash, type, type == AnimatorParameterType::Trigger ? 0.0f : defaultValue});
    return hash;
}

int AnimatorController::AddLayer(std::string name) {
    layers.push_back({std::move(name), {}, {}, 0});
    return static_cast<int>(layers.size()) - 1;
}

// The index counts within one layer, so state 0 of one layer is unrelated to state 0 of another.
// States are only appended, which keeps indices handed out earlier valid.
int AnimatorController::AddState(std::string name, std::optional<ProceduralClip> clip, float speed, int speedParameter, int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) MisuseFatal("AnimatorController::AddState: no layer " + std::to_string(layer));
    auto& states = layers[static_cast<std::size_t>(layer)].states;
    states.push_back({std::move(name), std::move(clip), speed, speedParameter});
    return static_cast<int>(states.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to, float duration, int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) MisuseFatal("AnimatorController::AddTransition: no layer " + std::to_string(layer));
    AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
    const int n = static_cast<int>(l.states.size());
    // kAnyState is -1 and would fail the range test, so it is let through for the source only.
    // With four states, from may be -1 to 3 and to may be 0 to 3.
    if ((from != kAnyState && (from < 0 || from >= n)) || to < 0 || to >= n)
        MisuseFatal("AnimatorController::AddTransition: state index out of range in layer \"" + l.name + "\"; add the states first");
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

// At most one entry can match, since AddParameter refuses a repeated hash. The pointer aims into
// the vector, so a later AddParameter may invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(int hash) const {
    for (const auto& p : parameters) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

// State names are not checked for duplicates when added; the first match wins. A bad layer gives
// -1 here, the same as an unknown name, rather than stopping the build.
int AnimatorController::FindState(std::string_view name, int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace pindrow
