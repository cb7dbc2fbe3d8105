// DisableOnLevelEnd: hides its own object when a level ends. Leans on GameManager's events.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class DisableOnLevelEnd : public Behaviour<DisableOnLevelEnd> {
public:
    // Listens to GameManager::OnLevelEnd while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Hides the object, which also stops the listening.
    void LevelEnd();
};

}  // namespace pindrow
