// CannonRecoil: kicks the barrel back along its own axis whenever a ball is fired and eases it
// home again, so every shot is felt. Leans on Shooting::OnShot and the object's transform.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class CannonRecoil : public Behaviour<CannonRecoil> {
public:
    // How far a shot throws the barrel back (local units), and the easing rate home per second.
    float kick = 0.35f;
    float returnRate = 10.0f;

    // Takes the rest position; listens to Shooting::OnShot while enabled.
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // Eases the barrel toward its rest position.
    void OnFrame() override;

    // The barrel thrown back from where it is, limited to one kick from rest.
    void Kick();
    float Offset() const { return offset; }

private:
    glm::vec3 rest{0.0f};
    bool hasRest = false;
    float offset = 0.0f;
};

}  // namespace pindrow
