// DisableOnPrepareLevel: the preparation listener.
#include "flow/disable_on_prepare_level.h"

#include "flow/game_manager.h"

namespace pindrow {

// Hides its object at the first preparation event; NextLevel raises that event twice, and the
// second finds this listener already gone.
void DisableOnPrepareLevel::OnEnable() {
    GameManager::OnPrepareLevel.Subscribe<&DisableOnPrepareLevel::Disable>(this);
}

void DisableOnPrepareLevel::OnDisable() {
    GameManager::OnPrepareLevel.Unsubscribe<&DisableOnPrepareLevel::Disable>(this);
}

void DisableOnPrepareLevel::Disable() { GetObject().SetActive(false); }

}  // namespace pindrow
