// CameraFollow: keeps the camera at a fixed local offset from the followed character and at the
// height it started at, easing toward that spot every frame. Works in the parent's local frame,
// so the path follower above carries camera and character together. Leans on the scene core.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class CameraFollow : public Behaviour<CameraFollow> {
public:
    // Marks an offset not yet measured from the scene.
    static constexpr glm::vec3 kUnsetOffset{1.0f, 1.0f, 1.0f};

    // Camera local position minus the followed object's; measured at start while still unset.
    glm::vec3 offset = kUnsetOffset;
    // The object followed; the character manager points it at the shown model.
    Ref<GameObject> followCharacter;
    // Easing rate per second (1 / frame time or more lands on the target at once).
    float lerpSpeed = 0.0f;

    void OnStart() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(followCharacter); }

    // The local height kept for the whole run (taken at start).
    float StartY() const { return startY; }

private:
    float startY = 0.0f;
};

}  // namespace pindrow
