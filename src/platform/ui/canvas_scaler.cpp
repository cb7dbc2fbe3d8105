// The log-space blend between width and height matching.
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

// Turns a window size into window pixels per canvas unit by blending the two axis ratios as
// logarithms.
const ComponentFamily CanvasScaler::kFamily{"CanvasScaler"};

float CanvasScaler::ScaleFactor(glm::vec2 screenSize) const {
    // Written as a negated "all positive" test so that NaN sizes also end up here.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Twice the reference width and half its height give logs of 1 and -1; a match of 0.5 blends
    // them to 0, a factor of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace pindrow
