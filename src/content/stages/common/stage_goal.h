// StageGoal: what a non-runner stage asks of the player, for the play page: a short goal line
// ("Catch 4 fruit") and how far the player has got (`done` of `need`: fruit caught, targets down,
// crates on their pads), and the stage clock. The stage's judge counts `done` and the seconds
// played; the play page shows the goal in place of the target look, fills the level progress bar
// with Progress() and shows the time left. A data holder on the stage's root; a copy keeps the
// goal and the clock, not the count or the time played.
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
    // Seconds the stage lasts (0: no clock), and seconds played.
    float clock = 0.0f;
    double elapsed = 0.0;

    StageGoal() = default;
    StageGoal(const StageGoal& other) : Behaviour(other), caption(other.caption), need(other.need), clock(other.clock) {}

    // done ÷ need within [0, 1]; 0 for a goal that needs nothing.
    float Progress() const;
    // Whole seconds left on the clock, rounded up (0 once it ran out, and without a clock).
    int32_t SecondsLeft() const;
};

}  // namespace pindrow
