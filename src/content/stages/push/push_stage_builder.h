// PushStageBuilder: builds one push stage from its parameters under a parent object (a level
// template or a live level): the yard's floor and walls, the crates and their pads, the pusher (a
// capsule controller walked by Character, pushing with RigidbodyInteraction, dashing on a swipe),
// the floating joystick and its feed into the walk axes, the trophy and the goal's burst, the
// hint hand, the runner's hold and the judge. Leans on the movement and ending components,
// StageHold, StageScreen and the physics and render data.
#pragma once

#include "content/stages/push/push_stage_judge.h"
#include "content/stages/push/push_stage_params.h"
#include "movement/character.h"
#include "movement/floating_joystick.h"
#include "platform/core/game_object.h"

namespace pindrow {

class Scene;

struct PushStage {
    Ref<GameObject> root;
    Ref<Character> pusher;
    Ref<FloatingJoystick> joystick;
    Ref<PushStageJudge> judge;
};

class PushStageBuilder {
public:
    // Names the yard's layer. Idempotent.
    static void Install(Scene& scene, const PushStageParams& params);
    // Builds the stage as a child "PushStage" of `parent` (a root when null) at `position` (the
    // parent's space).
    static PushStage Build(Scene& scene, const PushStageParams& params, GameObject* parent, glm::vec3 position);
};

}  // namespace pindrow
