// StageHud: the cards and the bar by the kind of level.
#include "content/scene/stage_hud.h"

#include <string>

#include "flow/game_manager.h"
#include "progress/levels/level_prefabs.h"

namespace pindrow {

void StageHud::OnStart() {
    if (levels.IsEmpty()) levels = LevelPrefabs::Instance;
}

void StageHud::OnEnable() {
    // Dropping an earlier subscription first keeps this object listed once, so one event does not
    // run PrepareLevel twice.
    GameManager::OnPrepareLevel.Unsubscribe<&StageHud::PrepareLevel>(this);
    GameManager::OnPrepareLevel.Subscribe<&StageHud::PrepareLevel>(this);
}

void StageHud::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&StageHud::PrepareLevel>(this); }

void StageHud::PrepareLevel() {
    Follow();
    // Follow returns early when the level copy is unchanged, so the bar is emptied here as well.
    if (Image* bar = fill.Get()) bar->SetFillAmount(0.0f);
}

void StageHud::OnFrame() {
    Follow();
    if (!inStage) return;
    // The count only moves while the stage is played, and a new copy starts at nothing.
    const StageGoal* stage = goal.Get();
    if (Image* bar = fill.Get()) bar->SetFillAmount(stage ? stage->Progress() : 0.0f);
    if (stage) ShowClock(*stage);
}

void StageHud::ShowClock(const StageGoal& stage) {
    Text* text = clockText.Get();
    const int32_t left = stage.SecondsLeft();
    // OnFrame calls this each frame; the label is rebuilt only when the whole second differs from
    // the one last written.
    if (!text || left == shownSeconds) return;
    shownSeconds = left;
    const int32_t seconds = left % 60;
    clockLabel.assign(std::to_string(left / 60));
    // Pads seconds below ten: 65 left gives "1" + ":0" + "5", so "1:05", while 84 gives "1:24".
    clockLabel.append(seconds < 10 ? ":0" : ":");
    clockLabel.append(std::to_string(seconds));
    text->SetText(clockLabel);
}

void StageHud::Follow() {
    const LevelPrefabs* loader = levels.Get();
    GameObject* level = loader ? loader->currentStreet.Get() : nullptr;
    // With a level, stops if it is the one already seen. Without one, goes on only while the old
    // copy is still alive, which then clears the stage; if that copy is already gone, the cards
    // stay as they are until another level arrives.
    if (level ? seenLevel.Refers(level) : !seenLevel.Alive()) return;
    seenLevel = level ? Ref<GameObject>(*level) : Ref<GameObject>();
    Show(level ? level->GetComponentInChildren<StageGoal>(true) : nullptr);
}

void StageHud::Show(StageGoal* stage) {
    const bool wasInStage = inStage;
    inStage = stage != nullptr;
    goal = stage ? Ref<StageGoal>(*stage) : Ref<StageGoal>();
    if (GameObject* card = targetCard.Get()) card->SetActive(!inStage);
    if (GameObject* card = goalCard.Get()) card->SetActive(inStage);
    if (Text* text = goalText.Get(); text && stage) text->SetText(stage->caption);
    if (GameObject* panel = clockPanel.Get()) panel->SetActive(stage && stage->clock > 0.0f);
    // Forces ShowClock to write even when the new stage starts on the same second the last one
    // showed.
    shownSeconds = -1;
    if (stage) ShowClock(*stage);
    if (Image* bar = fill.Get()) bar->SetFillAmount(0.0f);
    UpdateProgressBar* walk = walkBar.Get();
    if (!walk) return;
    if (inStage) {
        // OnFrame fills the bar during a stage, so the walk's driver must not write to it too.
        walk->SetEnabled(false);
    } else if (wasInStage) {
        // Back on a track: the walk's driver looks for this level's goal marker again.
        walk->SetEnabled(true);
        walk->PrepareLevel();
    }
}

void StageHud::VisitRefs(RefVisitor& visitor) {
    visitor(levels);
    visitor(walkBar);
    visitor(fill);
    visitor(targetCard);
    visitor(goalCard);
    visitor(goalText);
    visitor(clockPanel);
    visitor(clockText);
    visitor(seenLevel);
    visitor(goal);
}

}  // namespace pindrow
