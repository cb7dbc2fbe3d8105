// CannonStageView: entering and leaving a cannon stage.
#include "content/scene/cannon_stage_view.h"

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "flow/game_manager.h"
#include "movement/interpolation.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "progress/levels/level_prefabs.h"

namespace pindrow {

// Compares the level copy the loader holds with the one last seen, and on a change undoes the old
// stage before setting up the new one. The OnPrepareLevel event and the frame update both run this
// comparison, so whichever comes first acts and the other finds nothing new. Enter saves the
// walker's speed and the camera's rotation for Leave to put back, so the two must alternate, which
// inStage ensures. Unsubscribing before subscribing keeps a single subscription if enabling is
// repeated.
void CannonStageView::OnEnable() {
    GameManager::OnPrepareLevel.Unsubscribe<&CannonStageView::Follow>(this);
    GameManager::OnPrepareLevel.Subscribe<&CannonStageView::Follow>(this);
}

void CannonStageView::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&CannonStageView::Follow>(this); }

void CannonStageView::Follow() {
    const LevelPrefabs* loader = levels.Get();
    GameObject* level = loader ? loader->currentStreet.Get() : nullptr;
    if (level ? !seenLevel.Refers(level) : seenLevel.Alive()) {
        seenLevel = level ? Ref<GameObject>(*level) : Ref<GameObject>();
        CannonStageJudge* stage = level ? level->GetComponentInChildren<CannonStageJudge>(true) : nullptr;
        // Leaving comes first even when one cannon stage follows another: Enter would otherwise
        // save the stopped walker's speed of 0 and the raised camera as the values to restore.
        if (inStage) Leave();
        if (stage) Enter(*stage);
    }
}

void CannonStageView::OnFrame() {
    Follow();
    if (!inStage) return;
    // The manager shows the current model again when it changes the look; the stage keeps it off.
    const CharacterManager* manager = characters.Get();
    if (TransformableCharacter* model = manager ? manager->currentCharacter.Get() : nullptr; model && model->GetObject().ActiveSelf()) {
        model->GetObject().SetActive(false);
        hiddenModel = model->GetObject();
    }
    WatchHint();
}

// Only a hint that is showing can be marked done, and hintDone is never cleared, so later calls of
// Enter keep the hint hidden.
void CannonStageView::WatchHint() {
    GameObject* shown = hint.Get();
    const CannonStageJudge* stage = judge.Get();
    const GameManager* manager = GameManager::Instance.Get();
    if (!shown || !shown->ActiveSelf() || !stage || !manager || manager->gameOver) return;
    if (stage->Armed() && Input::Current(GetScene()).pointer.held) {
        hintDone = true;
        shown->SetActive(false);
    }
}

void CannonStageView::Enter(CannonStageJudge& stage) {
    inStage = true;
    judge = stage;
    if (Interpolation* walker = follower.Get()) {
        walkerSpeed = walker->speed;
        walker->speed = 0.0f;
    }
    if (GameObject* eye = camera.Get()) {
        Transform& t = eye->GetTransform();
        // Kept as a quaternion so that Leave restores the exact rotation, not one rebuilt from
        // angles. Only the pitch is replaced below; yaw and roll carry over.
        cameraRotation = t.LocalRotation();
        const glm::vec3 angles = t.LocalEulerAngles();
        t.SetLocalEulerAngles({cameraPitch, angles.y, angles.z});
    }
    // Switched off before the meter is hidden, because this component is what shows the meter
    // during play.
    if (ShowWithPage* shown = meterShown.Get()) shown->SetEnabled(false);
    if (GameObject* bar = meter.Get()) bar->SetActive(false);
    if (GameObject* panel = volleyPanel.Get()) panel->SetActive(true);
    if (GameObject* shown = hint.Get()) shown->SetActive(!hintDone);
    stage.volleyText = volleyText;
    stage.ShowVolleys();
}

void CannonStageView::Leave() {
    inStage = false;
    judge = {};
    if (Interpolation* walker = follower.Get()) walker->speed = walkerSpeed;
    if (GameObject* eye = camera.Get()) eye->GetTransform().SetLocalRotation(cameraRotation);
    if (ShowWithPage* shown = meterShown.Get()) shown->SetEnabled(true);
    if (GameObject* panel = volleyPanel.Get()) panel->SetActive(false);
    if (GameObject* shown = hint.Get()) shown->SetActive(false);
    const CharacterManager* manager = characters.Get();
    const TransformableCharacter* current = manager ? manager->currentCharacter.Get() : nullptr;
    // The hidden model reappears only if it is still the manager's current character; one replaced
    // during the stage stays hidden.
    if (GameObject* model = hiddenModel.Get(); model && current && &current->GetObject() == model) model->SetActive(true);
    hiddenModel = {};
}

void CannonStageView::VisitRefs(RefVisitor& visitor) {
    visitor(levels);
    visitor(follower);
    visitor(characters);
    visitor(meterShown);
    visitor(meter);
    visitor(volleyPanel);
    visitor(volleyText);
    visitor(camera);
    visitor(hint);
    visitor(seenLevel);
    visitor(judge);
    visitor(hiddenModel);
}

}  // namespace pindrow
