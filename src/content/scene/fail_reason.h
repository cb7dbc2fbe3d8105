// FailReason: the game-over page's line that says why the level was lost. Each time the page is
// shown it looks at how the level ended: a cannon stage lost ran out of volleys; a look that was
// good enough, or a runner stopped short of the level's end (its finish line or level-end arch),
// was stopped by an obstacle; a runner at the end with a look not good enough lost on the look;
// any other stage lost says its goal ("Catch 4 fruit to win"). Leans on CharacterManager (the
// meter and the level-end layer), the cannon stage view, the stage HUD, the runner and a UI label.
#pragma once

#include <optional>
#include <string>

#include "character/character_manager.h"
#include "content/scene/cannon_stage_view.h"
#include "content/scene/stage_hud.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace pindrow {

enum class LossCause { Look, Obstacle, Volleys };

class FailReason : public Behaviour<FailReason> {
public:
    Ref<CharacterManager> characters;
    Ref<CannonStageView> cannon;
    Ref<StageHud> stages;
    Ref<GameObject> runner;
    Ref<Text> label;
    // The meter's win line, and how near the level's end a runner counts as having reached it.
    float winLine = 0.6f;
    float endReach = 6.0f;
    std::string lookText = "Match the target look to win";
    std::string obstacleText = "Watch out for obstacles!";
    std::string volleysText = "Knock every target down to win";

    // Why a level was lost: the meter's fill at the end, how far the level's end lies ahead of
    // the runner (negative once passed; none found: taken as reached), and whether a cannon stage
    // was played.
    static LossCause Cause(float fill, float winLine, std::optional<float> distanceToEnd, float endReach, bool cannonStage);

    // Writes the reason of the level just lost.
    void OnEnable() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(characters);
        visitor(cannon);
        visitor(stages);
        visitor(runner);
        visitor(label);
    }
};

}  // namespace pindrow
