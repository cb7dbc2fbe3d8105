// The hint hand's gesture.
#include "content/stages/common/stage_hint.h"

#include <cmath>

#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

void StageHint::OnStart() {
    // Each frame adds its offset to this one saved position, never to the current one, so the hand
    // cannot creep away.
    if (const RectTransform* rect = GetComponent<RectTransform>()) rest = rect->AnchoredPosition();
}

glm::vec2 StageHint::Offset(double seconds) const {
    // At the default rate of 0.8 a cycle lasts 1.25 seconds; at 0 seconds a sway is at its rest,
    // while a circle is already `reach` to the right.
    const double turn = 2.0 * 3.14159265358979 * static_cast<double>(rate) * seconds;
    if (gesture == Gesture::Sway) return {reach * static_cast<float>(std::sin(turn)), 0.0f};
    return {reach * static_cast<float>(std::cos(turn)), reach * static_cast<float>(std::sin(turn))};
}

void StageHint::OnFrame() {
    const GameManager* manager = GameManager::Instance.Get();
    if (!manager || manager->gameOver) return;
    if (Input::Current(GetScene()).pointer.pressed) {
        GameObject* hidden = group.Get();
        (hidden ? *hidden : GetObject()).SetActive(false);
        return;
    }
    // Unscaled time keeps the hand moving even while game time is slowed.
    shown += Time().unscaledFrameTime;
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(rest + Offset(shown));
}

}  // namespace pindrow
