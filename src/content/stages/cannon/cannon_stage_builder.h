// CannonStageBuilder: builds one cannon stage from its parameters under a parent object (a level
// template or a live level): the cannon with its swell mesh and recoil, ball template, aim marker
// and dots, the platform with its targets and cover, the border (a net behind the platform and a
// catching floor around it, so every ball ends in it), the ground the targets fall to, and the
// judge. Leans on Shooting, Border, Rotate, CannonStageJudge, CannonMesh, CannonRecoil and the
// physics and render data.
#pragma once

#include <vector>

#include "content/stages/cannon/cannon_stage_judge.h"
#include "content/stages/cannon/cannon_stage_params.h"
#include "platform/core/game_object.h"
#include "progress/player.h"
#include "shooting/border.h"
#include "shooting/shooting.h"

namespace pindrow {

class Scene;

// Handles to what a built stage holds; they follow the objects into copies of a template only
// through the components' own references (the judge's cannon and targets, the cannon's border).
struct CannonStage {
    Ref<GameObject> root;
    Ref<Shooting> cannon;
    Ref<Border> border;
    Ref<CannonStageJudge> judge;
};

class CannonStageBuilder {
public:
    // Names the stage's layers and sets the physics world so that caught balls (moved to layer 0)
    // and the net and floor volumes let flying balls and falling targets pass. Idempotent.
    static void Install(Scene& scene, const CannonStageParams& params);
    // Builds the stage as an inactive child "CannonStage" of `parent` (a root when null); the
    // caller activates it. The cannon reads the volley size from `player`.
    static CannonStage Build(Scene& scene, const CannonStageParams& params, GameObject* parent, Ref<Player> player);
    // Targets standing in `rows` rows of `columns` blocks of `size`, centred across x on the top
    // of the platform at `top`; each row above has one block fewer (a pyramid) when `pyramid`.
    static std::vector<CannonTarget> Stack(glm::vec3 top, int columns, int rows, float size, bool pyramid);
    // The launch speed per unit of aim-marker distance that sends a ball from the muzzle through
    // the platform's centre at aimHeight, and the marker's distance from the pivot.
    static float ShootForce(const CannonStageParams& params, float markerDistance);
};

}  // namespace pindrow
