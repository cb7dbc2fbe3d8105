// The win shake: a countdown of random offsets, and a return to rest once it runs below zero.
#include "movement/camera_shake.h"

#include "flow/game_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace pindrow {

// Settles the target before OnEnable reads its position.
void CameraShake::OnCreate() {
    if (camTransform.IsEmpty()) camTransform = &GetObject();
}

void CameraShake::OnEnable() {
    if (const GameObject* target = camTransform.Get()) originalPos = target->GetTransform().LocalPosition();
    GameManager::OnLevelWin.Subscribe<&CameraShake::WinGoal>(this);
}

void CameraShake::OnDisable() { GameManager::OnLevelWin.Unsubscribe<&CameraShake::WinGoal>(this); }

void CameraShake::WinGoal() {
    // Measured again at the win because the object may have moved since it was enabled.
    if (const GameObject* target = camTransform.Get()) originalPos = target->GetTransform().LocalPosition();
    shakeDuration = kWinShakeSeconds;
}

void CameraShake::OnFrame() {
    GameObject* target = camTransform.Get();
    if (!target) return;
    if (shakeDuration > 0.0f) {
        // Each offset is added to the rest position and not to the current one, so the jitter
        // cannot drift away.
        target->GetTransform().SetLocalPosition(originalPos + Rng().InsideUnitSphere() * shakeAmount);
        // The last step normally ends below zero, which triggers the return on the next frame:
        // with 0.1 s frames, 0.25 runs to 0.15, 0.05 and -0.05.
        shakeDuration -= Time().frameTime * decreaseFactor;
    } else if (shakeDuration < 0.0f) {
        // Setting exactly 0 makes the return happen once; afterwards this component leaves the
        // position to others.
        shakeDuration = 0.0f;
        target->GetTransform().SetLocalPosition(originalPos);
    }
}

}  // namespace pindrow
