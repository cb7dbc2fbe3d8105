// TapToPlay: pointer test against the topmost interface element.
#include "flow/tap_to_play.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace pindrow {

void TapToPlay::OnStart() {
    game = GameManager::Instance;
    hits.reserve(kReservedHits);
}

void TapToPlay::OnFrame() {
    Scene& scene = GetScene();
    const InputSnapshot& input = Input::Current(scene);
    if (!input.pointer.held) return;
    GameManager* manager = game.Get();
    if (!manager) return;
    UiSystem::RaycastAll(scene, input.pointerPosition, hits);
    // Only the front hit counts, so another element lying over this control blocks the start.
    if (hits.empty() || hits.front().object != &GetObject()) return;
    manager->StartGame();
    // Hiding the control keeps a pointer that is still held from calling StartGame again on the
    // next frame, which would clear the level's coins again.
    GetObject().SetActive(false);
}

}  // namespace pindrow
