// FrameRateLimiter: the wait computation and the blocking call.
#include "flow/frame_rate_limiter.h"

#include "platform/core/frame_time.h"
#include "platform/core/scene.h"

namespace pindrow {

void FrameRateLimiter::OnFrame() {
    if (MaxFrames < 4.0f) {
        MaxFrames = 4.0f;
    } else if (MaxFrames >= 60.0f) {
        return;
    }
    // The measured duration, not the scaled one: pacing is about real time.
    const double waitMs = 1000.0 / static_cast<double>(MaxFrames) - static_cast<double>(Time().unscaledFrameTime) * 1000.0;
    // Compared before the conversion: a NaN limit or a huge frame gives no wait rather than an
    // undefined integer conversion. The largest wait is 250 ms (4 frames per second).
    if (!(waitMs >= 1.0)) return;
    GetScene().GetClock().Block(static_cast<int>(waitMs));
}

}  // namespace pindrow
