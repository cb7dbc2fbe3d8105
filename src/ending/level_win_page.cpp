// LevelWinPage: groups of four levels and the picture cycle.
#include "ending/level_win_page.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pindrow {

// Turns the player's level into a place within a group of four and a group number, then draws the
// page from both. Bars before the place are full, the rest are empty, and the place itself is
// highlighted; the group picks the two pictures. Level 6 is place 1 of group 2, so bar 0 is full
// and bar 1 highlighted. The helpers skip indices past their list, so the bar and highlight lists
// may differ in length.
void LevelWinPage::ShowHighlight(std::size_t n, bool shown) {
    if (n >= particles.size()) return;
    if (GameObject* o = particles[n].Get()) o->SetActive(shown);
}

void LevelWinPage::Fill(std::size_t n, float amount) {
    if (n >= fillImages.size()) return;
    if (Image* image = fillImages[n].Get()) image->SetFillAmount(amount);
}

void LevelWinPage::OnEnable() {
    const Player* p = player.Get();
    if (!p) return;
    const int64_t level = p->level;
    // Groups of four: levels 1–4 are group 1. Computed in 64 bits so no level overflows.
    const int64_t group = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(static_cast<double>(level) * 0.25)));
    // Level 0 gives -1 here: the index is held at 0, and the negative place keeps the highlight
    // off further down.
    const int64_t place = (level - 1) % 4;  // takes the sign of the dividend
    fillIndex = static_cast<int32_t>(std::max<int64_t>(0, place));
    const auto index = static_cast<std::size_t>(fillIndex);

    for (std::size_t n = index; n < fillImages.size(); ++n) {
        Fill(n, 0.0f);
        ShowHighlight(n, false);
    }
    for (std::size_t n = 0; n < index; ++n) {
        ShowHighlight(n, false);
        Fill(n, 1.0f);
    }
    // Comes after both loops, which have switched off the highlights they cover.
    if (place >= 0) ShowHighlight(index, true);
    SetImages(static_cast<int32_t>(group % 4));
    if (Text* label = levelText.Get()) label->SetText("Level " + std::to_string(level));
}

void LevelWinPage::SetImages(int32_t i) {
    if (levelImages.empty()) return;
    Image* current = currentLevelImage.Get();
    Image* next = nextLevelImage.Get();
    const auto count = static_cast<int64_t>(levelImages.size());
    // With four pictures, group 1 shows entries 0 and 1. Group 4 arrives as 0 and takes the other
    // branch, pairing the last picture with the first; an index past a shorter list wraps the same
    // way.
    if (i >= 1 && i < count) {
        if (current) current->sprite = levelImages[static_cast<std::size_t>(i - 1)];
        if (next) next->sprite = levelImages[static_cast<std::size_t>(i)];
    } else {
        if (next) next->sprite = levelImages.front();
        if (current) current->sprite = levelImages.back();
    }
}

}  // namespace pindrow
