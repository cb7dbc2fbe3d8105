// CameraShake: jitters an object (the camera by default) around its rest position for a quarter
// of a second after a level win, then puts it back. Leans on the scene core, the scene's random
// source and the game manager's OnLevelWin.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class CameraShake : public Behaviour<CameraShake> {
public:
    // Length of the shake a win starts, in seconds at a decreaseFactor of 1.
    static constexpr float kWinShakeSeconds = 0.25f;

    // The object shaken; its own object when left unset at creation.
    Ref<GameObject> camTransform;
    // Remaining shake time; positive shakes, negative returns to rest, exactly 0 is idle.
    float shakeDuration = 0.0f;
    // Radius of the random offset, in the parent's local units.
    float shakeAmount = 0.005f;
    // How fast the remaining time runs down, as a multiple of frame time.
    float decreaseFactor = 1.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(camTransform); }

    // The rest position (local) the shake centres on.
    glm::vec3 OriginalPos() const { return originalPos; }

private:
    void WinGoal();

    glm::vec3 originalPos{0.0f};
};

}  // namespace pindrow
