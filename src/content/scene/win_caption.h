// WinCaption: the win page's line that says which level was just completed ("Level 1 complete.
// Next:"), above the page's own label of the level that comes next. It notes the level number
// when each level starts and writes the line when that level is won. Sits on an object that stays
// active (the win page is hidden while the level is played). Leans on GameManager's level events,
// Player and a UI label.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"
#include "progress/player.h"

namespace pindrow {

class WinCaption : public Behaviour<WinCaption> {
public:
    Ref<Player> player;
    Ref<Text> label;

    using LineBuffer = std::array<char, 48>;
    // "Level N complete. Next:" for the level played, N, written into `buffer` (no allocation:
    // the line is written as the level is won).
    static std::string_view Line(int32_t played, LineBuffer& buffer);

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    // A level starts: remembers its number.
    void LevelStarted();
    // The level was won: writes the line.
    void LevelWon();
    void VisitRefs(RefVisitor& visitor) override {
        visitor(player);
        visitor(label);
    }

private:
    int32_t played = 0;
};

}  // namespace pindrow
