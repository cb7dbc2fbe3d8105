// FlowWiring: the game scene's pacing and interface motion, laid over the assembled pages: the
// frame cap, the white fade that opens each level, the pop of headings and buttons as their page
// opens, the shine across Play and Next, the level's score label, the swipe reader, the marker on
// the tap to play, and the clean-capture mode with its key. Every value comes from the tuning's
// flow section and the command line. Leans on the flow, ending and interface-effect components.
#pragma once

#include "content/scene/game_options.h"
#include "content/scene/game_scene.h"
#include "content/scene/scene_style.h"

namespace pindrow {

class Scene;

class FlowWiring {
public:
    // Adds the pieces above to the scene whose pages `game` holds; call before the game manager
    // becomes active.
    static void Build(Scene& scene, const GameOptions& options, const SceneStyle& style, const GameScene& game);
};

}  // namespace pindrow
