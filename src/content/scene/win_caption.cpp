// The win page's caption.
#include "content/scene/win_caption.h"

#include <algorithm>
#include <cstdio>

#include "flow/game_manager.h"

namespace pindrow {

std::string_view WinCaption::Line(int32_t played, LineBuffer& buffer) {
    const int n = std::snprintf(buffer.data(), buffer.size(), "Level %d complete. Next:", static_cast<int>(played));
    return {buffer.data(), n > 0 ? std::min(static_cast<std::size_t>(n), buffer.size() - 1) : 0};
}

void WinCaption::OnEnable() {
    GameManager::OnNextLevel.Subscribe<&WinCaption::LevelStarted>(this);
    GameManager::OnLevelWin.Subscribe<&WinCaption::LevelWon>(this);
}

void WinCaption::OnStart() {
    // The line of the level at hand is written at the start too (the page is hidden until a
    // win), so the label's storage is made with the page rather than at the first win.
    Text* text = label.Get();
    const Player* p = player.Get();
    if (text && p) {
        LineBuffer buffer;
        text->SetText(Line(played > 0 ? played : p->level, buffer));
    }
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
    LineBuffer buffer;
    text->SetText(Line(played, buffer));
}

}  // namespace pindrow
