// The character state machine; blend times are short so that the pose follows the game's
// moments (start, pickups, the verdict) without visible lag.
#include "platform/animation/character_animation.h"

namespace pindrow {

std::shared_ptr<const AnimatorController> MakeCharacterController() {
    auto c = std::make_shared<AnimatorController>();
    const int speed = c->AddParameter(std::string(kSpeedParameter), AnimatorParameterType::Float, 0.0f);
    const int man = c->AddParameter(std::string(kManParameter), AnimatorParameterType::Bool, 1.0f);
    const int die = c->AddParameter(std::string(kDieParameter), AnimatorParameterType::Bool);
    const int idle = c->AddParameter(std::string(kIdleParameter), AnimatorParameterType::Bool);
    const int dance = c->AddParameter(std::string(kDanceParameter), AnimatorParameterType::Bool);
    const int change = c->AddParameter(std::string(kChangeCharacterParameter), AnimatorParameterType::Trigger);
    constexpr float kMoving = 0.05f;

    ProceduralClip run = ProceduralClip::Run();
    // AddState takes the clip by value, so the style parameter must be set before the state is
    // added.
    run.styleParameter = man;
    // Added first, so it gets index 0 and is the layer's default state.
    const int sIdle = c->AddState("Idle", ProceduralClip::Idle());
    const int sRun = c->AddState("Run", run, 1.0f, speed);
    const int sDance = c->AddState("Dance", ProceduralClip::Dance());
    const int sDie = c->AddState("Die", ProceduralClip::Die());

    c->AddTransition(kAnyState, sDie, 0.2f).When(die, ConditionMode::IsTrue);
    // Testing Die as well keeps this from competing with the transition above: with both flags
    // set, only the one into Die can hold.
    c->AddTransition(kAnyState, sDance, 0.3f).When(dance, ConditionMode::IsTrue).When(die, ConditionMode::IsFalse);
    c->AddTransition(sIdle, sRun, 0.2f).When(idle, ConditionMode::IsFalse).When(speed, ConditionMode::Greater, kMoving);
    // Conditions within one transition must all hold, so "Idle or too slow" takes two transitions,
    // each with its own blend time.
    c->AddTransition(sRun, sIdle, 0.25f).When(idle, ConditionMode::IsTrue);
    c->AddTransition(sRun, sIdle, 0.3f).When(speed, ConditionMode::Less, kMoving);
    for (int from : {sDance, sDie}) {
        const int flag = from == sDance ? dance : die;
        // Added ahead of the plain transition to Idle, whose single condition also holds whenever
        // these three do. With the flag and Idle both false and Speed at 1, both qualify.
        c->AddTransition(from, sRun, 0.3f)
            .When(flag, ConditionMode::IsFalse)
            .When(idle, ConditionMode::IsFalse)
            .When(speed, ConditionMode::Greater, kMoving);
        c->AddTransition(from, sIdle, 0.3f).When(flag, ConditionMode::IsFalse);
    }

    const int effects = c->AddLayer("Effects");
    // Index 0 in its own layer, hence the default there. Having no clip, it leaves the limbs to
    // the Base layer.
    const int sEmpty = c->AddState("Empty", std::nullopt, 1.0f, 0, effects);
    const int sPop = c->AddState("Pop", ProceduralClip::Pop(), 1.0f, 0, effects);
    c->AddTransition(kAnyState, sPop, 0.0f, effects).When(change, ConditionMode::IsTrue).ToSelf();
    // No conditions, so time alone ends the pop. At normalized time 1 its scale is back to exactly
    // 1, so the short blend to Empty causes no jump.
    c->AddTransition(sPop, sEmpty, 0.05f, effects).ExitAt(1.0f);
    return c;
}

}  // namespace pindrow
