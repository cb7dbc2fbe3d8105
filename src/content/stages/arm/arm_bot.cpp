// ArmBot: the paddle's chase.
#include "content/stages/arm/arm_bot.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

float ArmBot::Drag(float armX, float targetX, float damping, float dt, float maxDrag) {
    const float gap = targetX - armX;
    if (std::abs(gap) < 0.05f || !(dt > 0.0f)) return 0.0f;
    // The paddle's speed is pixels / damping: the gap closed in one frame needs gap × damping / dt.
    return std::clamp(gap * damping / dt, -maxDrag, maxDrag);
}

}  // namespace pindrow
