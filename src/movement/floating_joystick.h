// FloatingJoystick: an on-screen joystick whose ring appears where the finger goes down and hides
// when it lifts, and which lets go of itself when the level ends. Leans on the joystick base, the
// UI system's pointer events and the game manager's OnLevelEnd.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/joystick/joystick.h"

namespace pindrow {

class FloatingJoystick : public Behaviour<FloatingJoystick, Joystick> {
public:
    // The base set-up, then the ring hides until the first press.
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // The ring moves to the press point and shows; then the base takes the press.
    void OnPointerDown(PointerEventData& data) override;
    // Only a held joystick follows the pointer: after a release (or a level end) a finger that
    // is still moving steers nothing.
    void OnDrag(PointerEventData& data) override;
    // The ring hides; then the base takes the release.
    void OnPointerUp(PointerEventData& data) override;

    // Presses and releases itself with a fresh pointer event (OnLevelEnd): input zero, handle
    // centred, ring hidden.
    void LevelEnd();

private:
    void ShowRing(bool shown);
};

}  // namespace pindrow
