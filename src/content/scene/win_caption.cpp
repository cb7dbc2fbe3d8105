// The win page's caption.
#include "content/scene/win_caption.h"

#include "flow/game_manager.h"

namespace pindrow {

std::string WinCaption::Line(int32_t played) { return "Level " + std::to_string(played) + " complete. Next:"; }

void WinCaption::OnEnable() {
    GameManager::OnNextLevel.Subscribe<&WinCaption::LevelStarted>(this);
    GameManager::OnLevelWin.Subscribe<&WinCaption::LevelWon>(this);
}

void WinCaption::OnDisable() {
    GameManager::OnNextLevel.Unsubscribe<&WinCaption::LevelStarted>(this);
    GameManager::OnLevelWin.Unsubscribe<&WinCaption::LevelWon>(this);
}

void WinCaption::LevelStarted() {
    if (const Player* p = player.Get()) played = p->level;
}

void WinCaption::LevelWon() {
    Text* text = label.Get();
    if (!text) return;
    if (played <= 0) {
        if (const Player* p = player.Get()) played = p->level;
    }
    text->SetText(Line(played));
}

}  // namespace pindrow
