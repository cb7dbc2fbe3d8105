// ArmStageBuilder: builds one arm stage from its parameters under a parent object (a level
// template or a live level): the frame the paddle slides in, the paddle (a rigid body driven by
// ArmControl between its limits), the fruit, the hint hand on the stage's screen layer, the
// runner's hold and the judge. Leans on ArmControl, ArmStageJudge, StageHold, StageScreen and the
// physics and render data.
#pragma once

#include "content/stages/arm/arm_stage_judge.h"
#include "content/stages/arm/arm_stage_params.h"
#include "movement/arm_control.h"
#include "platform/core/game_object.h"

namespace pindrow {

class Scene;

struct ArmStage {
    Ref<GameObject> root;
    Ref<ArmControl> arm;
    Ref<ArmStageJudge> judge;
};

class ArmStageBuilder {
public:
    // Builds the stage as a child "ArmStage" of `parent` (a root when null) at `position` (the
    // parent's space); `worldX` is the world x of the stage's origin, which the paddle's limits
    // are measured from.
    static ArmStage Build(Scene& scene, const ArmStageParams& params, GameObject* parent, glm::vec3 position, float worldX);
};

}  // namespace pindrow
