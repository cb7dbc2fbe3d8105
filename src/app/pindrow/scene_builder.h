// The function that fills a fresh scene with the game: the app adds the platform systems, then
// calls the builder. The game scene's builder (BuildGameScene in src/content) plugs in here;
// until it exists the demo scene stands in. Leans on GameOptions.
#pragma once

#include "app/pindrow/game_options.h"

namespace pindrow {

class Scene;

using SceneBuilder = void (*)(Scene& scene, const GameOptions& options);

// The game scene's builder, or nullptr while the game scene is not assembled yet.
SceneBuilder GameSceneBuilder();

// A ground, a few boxes, a sky, fog, a sun, a few particles and a label, seen from behind and
// above like the game's camera.
void BuildDemoScene(Scene& scene, const GameOptions& options);

}  // namespace pindrow
