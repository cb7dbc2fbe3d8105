// DisableOnPrepareLevel: hides its own object when the next level is prepared. Leans on
// GameManager's events.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class DisableOnPrepareLevel : public Behaviour<DisableOnPrepareLevel> {
public:
    // Listens to GameManager::OnPrepareLevel while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Hides the object, which also stops the listening.
    void Disable();
};

}  // namespace pindrow
