// StageHud: the play page's top row in every kind of level. A runner level shows the target look
// and the level progress bar measures the walk to the goal marker (UpdateProgressBar). A level
// whose copy holds a StageGoal (an arm, cannon or push stage) shows that goal's card in place of
// the target look, and the bar shows how far the goal is met (fruit caught, targets down, crates
// on pads): the walk's driver is off while the stage lasts. A stage's clock shows the time left
// ("0:24") at the foot of its goal card. Both start empty whenever a level is prepared. Sits on an object that stays active. Leans on the level loader, UpdateProgressBar and
// StageGoal.
#pragma once

#include <cstdint>
#include <string>

#include "content/stages/common/stage_goal.h"
#include "flow/update_progress_bar.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pindrow {

class LevelPrefabs;

class StageHud : public Behaviour<StageHud> {
public:
    // The level loader; LevelPrefabs::Instance when unset at start.
    Ref<LevelPrefabs> levels;
    // The walk's driver of the bar, and the bar it fills.
    Ref<UpdateProgressBar> walkBar;
    Ref<Image> fill;
    // The runner's target card, and the stage's goal card with its text.
    Ref<GameObject> targetCard;
    Ref<GameObject> goalCard;
    Ref<Text> goalText;
    // The stage clock's panel and its text.
    Ref<GameObject> clockPanel;
    Ref<Text> clockText;

    void OnStart() override;
    // Listens to GameManager::OnPrepareLevel while enabled: the new level starts empty.
    void OnEnable() override;
    void OnDisable() override;
    // Follows the level copy the loader holds, and fills the bar from the stage's goal.
    void OnFrame() override;

    // The goal of the stage being played, or nothing in a runner level.
    StageGoal* Goal() const { return goal.Get(); }

    void VisitRefs(RefVisitor& visitor) override;

private:
    void PrepareLevel();
    // Switches the cards and the bar's driver when the loader's level copy changed.
    void Follow();
    void Show(StageGoal* stage);
    // Writes the time left when its whole seconds changed.
    void ShowClock(const StageGoal& stage);

    Ref<GameObject> seenLevel;
    Ref<StageGoal> goal;
    bool inStage = false;
    int32_t shownSeconds = -1;
    std::string clockLabel;
};

}  // namespace pindrow
