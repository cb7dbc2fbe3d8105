// BuildJuice: the scene's extra feedback, added once the game is assembled — confetti thrown up
// on the run-out at the win, confetti and a staggered pop-in of the win page, gems for its reward
// diamonds, coins that fly from the runner to the counter, the puff and squash of a look change,
// and the camera's punch on the run-out's paying steps. Every piece is made here, at start, so none is made during play.
// Leans on the juice effects, the built scene's handles and the scene tuning.
#pragma once

#include "content/scene/game_scene.h"
#include "content/scene/scene_style.h"

namespace pindrow {

class Scene;
class Text;

void BuildJuice(Scene& scene, const GameScene& handles, GameObject& cameraObject, Text* payoutLabel, const SceneStyle& style);

}  // namespace pindrow
