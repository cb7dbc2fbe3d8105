// StageGoal: what a non-runner stage asks of the player, for the play page: a short goal line
// ("Catch 4 fruit") and how far the player has got (`done` of `need`: fruit caught, targets down,
// crates on their pads). The stage's judge counts `done`; the play page shows the goal in place
// of the target look and fills the level progress bar with Progress(). A data holder on the
// stage's root; a copy keeps the goal, not the count.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace pindrow {

class StageGoal : public Behaviour<StageGoal> {
public:
    std::string caption;
    int32_t need = 1;
    int32_t done = 0;

    StageGoal() = default;
    StageGoal(const StageGoal& other) : Behaviour(other), caption(other.caption), need(other.need) {}

    // done ÷ need within [0, 1]; 0 for a goal that needs nothing.
    float Progress() const;
};

}  // namespace pindrow
