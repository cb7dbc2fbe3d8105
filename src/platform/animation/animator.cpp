// The animator's frame: transitions are tested before time advances, so a parameter set in
// OnFrame acts in the same frame; a blend in progress is not interrupted; the pose is rebuilt
// from rest every frame, so nothing drifts.
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
// Plays a controller's layered state machines on a tree of named limbs. SetController copies the
// parameters into `values` and gives each layer a LayerRun; game code then changes the values, and
// Evaluate reads them in every late frame. There each layer may fire a transition, advances its
// time and samples its clips, and the results merge into one pose that Apply writes relative to
// the rest transforms. Rebind records those on the first evaluation, so the limbs should be in
// their rest pose by then.
GameObject* FindByName(GameObject& at, std::string_view name) {
    for (int i = 0; i < at.ChildCount(); ++i) {
        GameObject& c = at.Child(i);
        // A child is tested before its own descendants and the first match wins, so repeated names
        // resolve to the earliest one in depth-first order.
        if (c.Name() == name) return &c;
        if (GameObject* deeper = FindByName(c, name)) return deeper;
    }
    return nullptr;
}

// The floor of 1e-3 keeps the divisions by this length away from zero. A state without a clip
// counts as one second long, so exit times still work for it.
float ClipLength(const AnimatorState& state) { return state.clip ? std::max(state.clip->length, 1e-3f) : 1.0f; }
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> c) { SetController(std::move(c)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    // Earlier parameter settings do not survive a change of controller. With a null one both lists
    // stay empty, so the state queries answer -1 and Evaluate does nothing.
    values.clear();
    runs.clear();
    if (!controller) return;
    for (const auto& p : controller->Parameters()) values.push_back({p.hash, p.type, p.defaultValue});
    runs.resize(controller->Layers().size());
    ResetLayers();
}

void Animator::ResetLayers() {
    if (!controller) return;
    const auto& layers = controller->Layers();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i] = LayerRun{};
        // A default index outside the list is pulled to the nearest real state: 7 in a layer of 3
        // states becomes 2.
        if (!layers[i].states.empty()) runs[i].state = std::clamp(layers[i].defaultState, 0, static_cast<int>(layers[i].states.size()) - 1);
    }
}

// --- Parameters ----------------------------------------------------------------------------------

Animator::Value* Animator::Find(int id, AnimatorParameterType type) {
    // The const overload does the search; the cast only gives back the write access this non-const
    // call already had.
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, type));
}

const Animator::Value* Animator::Find(int id, AnimatorParameterType type) const {
    for (const Value& v : values) {
        if (v.hash != id) continue;
        // A trigger reads like a bool; nothing else crosses types.
        if (v.type == type || (type == AnimatorParameterType::Bool && v.type == AnimatorParameterType::Trigger)) return &v;
        // A matching hash of the wrong type ends the search and is reported like a missing
        // parameter.
        break;
    }
    Unknown(id);
    return nullptr;
}

void Animator::Unknown(int id) const {
    // One warning per animator, or a wrong hash used in every frame would flood the log.
    if (warned) return;
    warned = true;
    GetLog().Warning("Animator on \"" + GetObject().Name() + "\": no parameter of that type with hash " + std::to_string(id) +
                           " in its controller; the call is ignored (further ones are not reported)");
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, AnimatorParameterType::Float)) v->value = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Float);
    return v ? v->value : 0.0f;
}
void Animator::SetBool(int id, bool value) {
    Value* v = Find(id, AnimatorParameterType::Bool);
    // Find also hands out a trigger when asked for a bool, which suits reading. The second type
    // test keeps SetBool from writing to one.
    if (v && v->type == AnimatorParameterType::Bool) v->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id, AnimatorParameterType::Bool);
    return v && v->value != 0.0f;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->value = 1.0f;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger)) v->value = 0.0f;
}
bool Animator::HasParameter(int id) const {
    // Compares the hash alone, whatever the type, and does not warn, so a caller can probe for
    // optional parameters.
    return std::any_of(values.begin(), values.end(), [id](const Value& v) { return v.hash == id; });
}

// --- State queries -----------------------------------------------------------------------------

int Animator::CurrentState(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs.size()) ? runs[static_cast<std::size_t>(layer)].state : -1;
}
std::string_view Animator::CurrentStateName(int layer) const {
    const int s = CurrentState(layer);
    return s < 0 ? std::string_view() : std::string_view(controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)].name);
}
bool Animator::IsInTransition(int layer) const { return NextState(layer) >= 0; }
int Animator::NextState(int layer) const {
    return layer >= 0 && layer < static_cast<int>(runs.size()) ? runs[static_cast<std::size_t>(layer)].next : -1;
}
float Animator::NormalizedTime(int layer) const {
    const int s = CurrentState(layer);
    if (s < 0) return 0.0f;
    const LayerRun& run = runs[static_cast<std::size_t>(layer)];
    // The time is not wrapped: 3 seconds into a 2 second clip gives 1.5. During a blend this is
    // the outgoing state's time.
    return run.time / ClipLength(controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)]);
}

// --- Binding ----------------------------------------------------------------------------------

void Animator::Rebind() {
    GameObject& root = GetObject();
    for (int i = 0; i < kLimbCount; ++i) {
        // Limb 0 is this object itself and the rest are found by name. A limb that is not found
        // stays empty and Apply skips it.
        GameObject* o = i == 0 ? &root : FindByName(root, LimbName(static_cast<Limb>(i)));
        limbs[static_cast<std::size_t>(i)] = o;
        if (o) {
            const Transform& t = o->GetTransform();
            // Rest is whatever the transforms hold at this moment, so a second call after
            // animation has run would take the animated pose as the new rest.
            rest[static_cast<std::size_t>(i)] = {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
        }
    }
    bound = true;
}

bool Animator::HasLimb(Limb limb) const { return limbs[static_cast<std::size_t>(limb)].Alive(); }

void Animator::VisitRefs(RefVisitor& visitor) { visitor(limbs); }

// --- Evaluation ---------------------------------------------------------------------------------

float Animator::StateRate(const AnimatorState& state) const {
    // The factors multiply: state speed 2, animator speed 0.5 and a parameter of 3 give a rate of
    // 3. A speed parameter that is not found leaves the rate unchanged, and a negative product
    // becomes 0, so time does not run backwards.
    float rate = state.speed * speed;
    if (state.speedParameter != 0) {
        for (const Value& v : values) {
            if (v.hash == state.speedParameter && v.type == AnimatorParameterType::Float) rate *= v.value;
        }
    }
    return std::max(rate, 0.0f);
}

bool Animator::Holds(const AnimatorTransition& t, const LayerRun& run, const AnimatorLayer& layer) const {
    // Without this an any-state transition whose condition stays true would restart its own target
    // in every frame.
    if (t.to == run.state && !(t.from == kAnyState && t.canTransitionToSelf)) return false;
    // A negative exitTime means no exit test. With a 2 second clip and an exitTime of 0.75 the
    // transition opens at 1.5 seconds and stays open, since the time is not wrapped.
    if (t.exitTime >= 0.0f && run.time / ClipLength(layer.states[static_cast<std::size_t>(run.state)]) < t.exitTime) return false;
    // All conditions must hold, and an empty list passes. A condition on an unknown parameter
    // fails without a warning.
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = nullptr;
        for (const Value& candidate : values) {
            if (candidate.hash == c.parameter) v = &candidate;
        }
        if (!v) return false;
        switch (c.mode) {
            case ConditionMode::Greater: if (!(v->value > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(v->value < c.threshold)) return false; break;
            case ConditionMode::IsTrue: if (v->value == 0.0f) return false; break;
            case ConditionMode::IsFalse: if (v->value != 0.0f) return false; break;
        }
    }
    return true;
}

void Animator::Fire(const AnimatorTransition& t, LayerRun& run) {
    // Triggers are used up only when a transition is really taken. The values are shared by the
    // layers, so a later layer in the same evaluation no longer sees the trigger.
    for (const AnimatorCondition& c : t.conditions) {
        for (Value& v : values) {
            if (v.hash == c.parameter && v.type == AnimatorParameterType::Trigger) v.value = 0.0f;
        }
    }
    // The instant switch also guarantees that a blend in progress has a duration above zero, which
    // Evaluate divides by.
    if (t.duration <= 0.0f) {
        run.state = t.to;
        run.time = 0.0f;
        run.next = -1;
        return;
    }
    run.next = t.to;
    run.nextTime = 0.0f;
    run.blend = 0.0f;
    run.blendDuration = t.duration;
}

void Animator::SampleState(const AnimatorState& state, float time, Pose& out) const {
    if (!state.clip) return;
    PoseContext context;
    context.speed = StateRate(state);
    // The height comes from the rest transform, not the current one, so the last frame's animation
    // does not feed back into this one.
    context.hipsHeight = limbs[static_cast<std::size_t>(Limb::Hips)].Alive() ? rest[static_cast<std::size_t>(Limb::Hips)].position.y : 0.0f;
    if (state.clip->styleParameter != 0) {
        // A style parameter the controller lacks reads as false.
        context.style = false;
        for (const Value& v : values) {
            if (v.hash == state.clip->styleParameter) context.style = v.value != 0.0f;
        }
    }
    state.clip->Sample(time, context, out);
}

void Animator::Evaluate(float seconds) {
    if (!controller) return;
    if (!bound) Rebind();
    seconds = std::max(seconds, 0.0f);
    Pose final;
    const auto& layers = controller->Layers();
    for (std::size_t li = 0; li < runs.size(); ++li) {
        LayerRun& run = runs[li];
        const AnimatorLayer& layer = layers[li];
        if (run.state < 0) continue;
        // While a blend runs no transition is tested, so a trigger set meanwhile stays pending
        // until the blend ends or ResetTrigger clears it.
        if (run.next < 0) {
            const AnimatorTransition* chosen = nullptr;
            // Any-state transitions take precedence over the current state's own, each in order.
            for (const auto& t : layer.transitions) {
                if (t.from == kAnyState && Holds(t, run, layer)) { chosen = &t; break; }
            }
            if (!chosen) {
                for (const auto& t : layer.transitions) {
                    if (t.from == run.state && Holds(t, run, layer)) { chosen = &t; break; }
                }
            }
            if (chosen) Fire(*chosen, run);
        }
        // Looked up after Fire, because an instant switch has already changed run.state, and the
        // new state then receives this frame's time.
        const AnimatorState& current = layer.states[static_cast<std::size_t>(run.state)];
        run.time += seconds * StateRate(current);
        if (run.next >= 0) {
            run.nextTime += seconds * StateRate(layer.states[static_cast<std::size_t>(run.next)]);
            // The blend follows the animator's speed alone, not the state rates, so a state
            // standing still can still blend out. At speed 1 and a duration of 0.2, a first step
            // of 0.05 seconds gives a weight of 0.25.
            run.blend += seconds * speed;
            if (run.blend >= run.blendDuration) {
                run.state = run.next;
                // The incoming state keeps the time it gathered during the blend; starting again
                // from 0 would make the pose jump.
                run.time = run.nextTime;
                run.next = -1;
            }
        }
        Pose layerPose;
        SampleState(layer.states[static_cast<std::size_t>(run.state)], run.time, layerPose);
        if (run.next >= 0) {
            Pose target;
            SampleState(layer.states[static_cast<std::size_t>(run.next)], run.nextTime, target);
            layerPose = BlendPoses(layerPose, target, run.blend / run.blendDuration);
        }
        for (int i = 0; i < kLimbCount; ++i) {
            // Later layers replace earlier ones limb by limb, and limbs that a layer does not
            // drive keep what the layers before it gave.
            if (layerPose.Drives(static_cast<Limb>(i))) final.Drive(static_cast<Limb>(i)) = layerPose.limbs[static_cast<std::size_t>(i)];
        }
    }
    Apply(final);
}

void Animator::Apply(const Pose& pose) {
    // The root's placement belongs to game code (steering, leaning); only its scale is animated.
    if (GameObject* root = limbs[0].Get()) root->GetTransform().SetLocalScale(rest[0].scale * pose[Limb::Root].scale);
    for (int i = 1; i < kLimbCount; ++i) {
        GameObject* o = limbs[static_cast<std::size_t>(i)].Get();
        if (!o) continue;
        const Rest& r = rest[static_cast<std::size_t>(i)];
        const LimbPose& p = pose.limbs[static_cast<std::size_t>(i)];
        Transform& t = o->GetTransform();
        // Offsets add to the rest position, while rotation and scale multiply onto the rest
        // values. The write starts from rest and not from the current transform, so repeated
        // frames do not accumulate.
        t.SetLocalPosition(r.position + p.offset);
        t.SetLocalRotation(r.rotation * p.rotation);
        t.SetLocalScale(r.scale * p.scale);
    }
}

// Each enable starts the layers again from their default states, but parameter values, pending
// triggers included, are kept.
void Animator::OnEnable() { ResetLayers(); }

void Animator::OnLateFrame() { Evaluate(Time().frameTime); }

}  // namespace pindrow
