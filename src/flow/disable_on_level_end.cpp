// DisableOnLevelEnd: the level-end listener.
#include "flow/disable_on_level_end.h"

#include "flow/game_manager.h"

namespace pindrow {

// LevelFinish raises this event before it shows the win or game-over page, so the object is hidden
// before either appears.
void DisableOnLevelEnd::OnEnable() { GameManager::OnLevelEnd.Subscribe<&DisableOnLevelEnd::LevelEnd>(this); }

void DisableOnLevelEnd::OnDisable() { GameManager::OnLevelEnd.Unsubscribe<&DisableOnLevelEnd::LevelEnd>(this); }

void DisableOnLevelEnd::LevelEnd() { GetObject().SetActive(false); }

}  // namespace pindrow
