// The fade that opens each level.
#include "content/scene/level_fade.h"

#include "flow/game_manager.h"

namespace pindrow {

void LevelFade::OnEnable() { GameManager::OnPrepareLevel.Subscribe<&LevelFade::Play>(this); }

void LevelFade::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&LevelFade::Play>(this); }

void LevelFade::Play() {
    // The game opens on its menu without a flash; every later preparation fades.
    if (first) {
        first = false;
        return;
    }
    Fade* f = fade.Get();
    if (!f) return;
    f->GetObject().SetActive(true);
    f->StartRoutine(f->FadeCoro(false));
}

}  // namespace pindrow
