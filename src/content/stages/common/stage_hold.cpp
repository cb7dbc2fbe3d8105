// Holding the path follower still.
#include "content/stages/common/stage_hold.h"

#include "flow/game_manager.h"
#include "platform/core/scene.h"

namespace pindrow {

void StageHold::OnStart() {
    if (!follower) {
        if (Interpolation* found = GetScene().FindObjectOfType<Interpolation>()) follower = *found;
    }
    Hold();
    const GameManager* manager = GameManager::Instance.Get();
    ShowControls(manager && !manager->gameOver);
}

void StageHold::OnEnable() {
    GameManager::OnNextLevel.Subscribe<&StageHold::Begin>(this);
    GameManager::OnLevelEnd.Subscribe<&StageHold::End>(this);
}

void StageHold::OnDisable() {
    GameManager::OnNextLevel.Unsubscribe<&StageHold::Begin>(this);
    GameManager::OnLevelEnd.Unsubscribe<&StageHold::End>(this);
}

void StageHold::Begin() {
    Hold();
    ShowControls(true);
}

void StageHold::End() { ShowControls(false); }

void StageHold::ShowControls(bool shown) {
    for (const Ref<GameObject>& control : playControls) {
        if (GameObject* o = control.Get()) o->SetActive(shown);
    }
}

void StageHold::OnFrame() { Hold(); }

void StageHold::Hold() {
    if (Interpolation* f = follower.Get()) f->currentIndex = -1;
}

}  // namespace pindrow
