// The floating ring and the self-release at the level end.
#include "movement/floating_joystick.h"

#include "flow/game_manager.h"
#include "platform/ui/ui_system.h"

namespace pindrow {

// Ties the ring's visibility to the press and passes pointer events on to the joystick base. A
// drag reaches the base only while `held` is set. The OnLevelEnd subscription lasts from enable to
// disable, so a disabled joystick does not react to the end of a level.
void FloatingJoystick::OnStart() {
    Joystick::OnStart();
    ShowRing(false);
}

void FloatingJoystick::OnEnable() { GameManager::OnLevelEnd.Subscribe<&FloatingJoystick::LevelEnd>(this); }

void FloatingJoystick::OnDisable() { GameManager::OnLevelEnd.Unsubscribe<&FloatingJoystick::LevelEnd>(this); }

void FloatingJoystick::ShowRing(bool shown) {
    if (RectTransform* ring = background.Get()) ring->GetObject().SetActive(shown);
}

void FloatingJoystick::OnPointerDown(PointerEventData& data) {
    // The ring moves while still hidden, so it does not flash at its old place.
    if (RectTransform* ring = background.Get()) ring->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
    ShowRing(true);
    Joystick::OnPointerDown(data);
}

void FloatingJoystick::OnDrag(PointerEventData& data) {
    if (held) Joystick::OnDrag(data);
}

void FloatingJoystick::OnPointerUp(PointerEventData& data) {
    ShowRing(false);
    Joystick::OnPointerUp(data);
}

void FloatingJoystick::LevelEnd() {
    PointerEventData data;
    UiSystem::ExecutePointerDown(GetObject(), data);
    UiSystem::ExecutePointerUp(GetObject(), data);
}

}  // namespace pindrow
