// Frame-time windows stepping the shadow quality down and, with growing patience, back up.
#include "platform/render/quality_governor.h"

#include <algorithm>

namespace pindrow {

namespace {

// Contact shadows are the floor: they cost next to nothing, so the governor never steps below them.
ShadowQuality Lower(ShadowQuality q) { return q == ShadowQuality::High ? ShadowQuality::Low : std::min(q, ShadowQuality::Contact); }
ShadowQuality Higher(ShadowQuality q) {
    return static_cast<ShadowQuality>(std::min(static_cast<int>(q) + 1, static_cast<int>(ShadowQuality::High)));
}

}  // namespace

ShadowQuality QualityGovernor::Update(float frameMs, ShadowQuality best, float targetMs) {
    if (level > best) level = best;
    if (level < kFloor) level = std::min(best, kFloor);
    const float target = std::max(targetMs, 0.1f);
    sum += std::clamp(frameMs, 0.0f, 3.0f * target);
    if (++frames < kWindow) return level;
    const float mean = sum / static_cast<float>(frames);
    frames = 0;
    sum = 0.0f;
    if (mean > target) {
        if (justRaised) wait = std::min(wait * 2, 64);
        level = Lower(level);
        quickWindows = 0;
        justRaised = false;
        return level;
    }
    justRaised = false;
    quickWindows = mean < 0.75f * target ? quickWindows + 1 : 0;
    if (quickWindows >= wait && level < best) {
        level = Higher(level);
        quickWindows = 0;
        justRaised = true;
    }
    return level;
}

}  // namespace pindrow
