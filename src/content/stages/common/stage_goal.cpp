// How far a stage's goal is met.
#include "content/stages/common/stage_goal.h"

#include <algorithm>

namespace pindrow {

float StageGoal::Progress() const {
    if (need <= 0) return 0.0f;
    return std::clamp(static_cast<float>(done) / static_cast<float>(need), 0.0f, 1.0f);
}

}  // namespace pindrow
