// FailReason: the game-over page's line that says why the level was lost. Each time the page is
// shown it looks at how the level ended: a look that was good enough, or a runner stopped short of
// the level-end arch, was stopped by an obstacle; a runner at the arch with a look not good enough
// lost on the look; a level without an arch (a cannon stage) ran out of volleys.
// Leans on CharacterManager (the meter and the level-end layer), the runner and a UI label.
#pragma once

#include <optional>
#include <string>

#include "character/character_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace pindrow {

enum class LossCause { Look, Obstacle, Volleys };

class FailReason : public Behaviour<FailReason> {
public:
    Ref<CharacterManager> characters;
    Ref<GameObject> runner;
    Ref<Text> label;
    // The meter's win line, and how far before the arch a runner still counts as having reached it.
    float winLine = 0.6f;
    float archReach = 3.0f;
    std::string lookText = "Match the target look to win";
    std::string obstacleText = "Watch out for obstacles!";
    std::string volleysText = "Knock every target down to win";

    // Why a level was lost: the meter's fill at the end, the runner's distance along the track and
    // that of the level-end arch nearest it (none on a level without one).
    static LossCause Cause(float fill, float winLine, float runnerZ, std::optional<float> archZ, float archReach);

    // Writes the reason of the level just lost.
    void OnEnable() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(characters);
        visitor(runner);
        visitor(label);
    }
};

}  // namespace pindrow
