// How far a stage's goal is met.
#include "content/stages/common/stage_goal.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

// Turns the goal's raw counts into bounded display values.
float StageGoal::Progress() const {
    if (need <= 0) return 0.0f;
    return std::clamp(static_cast<float>(done) / static_cast<float>(need), 0.0f, 1.0f);
}

int32_t StageGoal::SecondsLeft() const {
    const double left = static_cast<double>(clock) - elapsed;
    if (!(left > 0.0)) return 0;
    // Rounding up turns 12.1 into 13, so 0 shows only when time is up.
    return static_cast<int32_t>(std::ceil(left));
}

}  // namespace pindrow
