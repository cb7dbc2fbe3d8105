// LevelLabel: a label that shows a prefix and the player's level number each time its page is
// shown (the play page's "Level N", the game-over page). Leans on Player and a UI label.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/text.h"
#include "progress/player.h"

namespace pindrow {

class LevelLabel : public Behaviour<LevelLabel> {
public:
    Ref<Player> player;
    Ref<Text> label;
    std::string prefix = "Level ";

    // Writes prefix + level; nothing without a player or a label.
    void OnEnable() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(player);
        visitor(label);
    }
};

}  // namespace pindrow
