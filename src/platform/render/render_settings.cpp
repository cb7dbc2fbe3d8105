// Fog evaluation; the GL shader uses the same linear ramp.
#include "platform/render/render_settings.h"

#include <algorithm>

namespace pindrow {

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0.0f;
    if (fogEndDistance <= fogStartDistance) return distance >= fogStartDistance ? 1.0f : 0.0f;
    return std::clamp((distance - fogStartDistance) / (fogEndDistance - fogStartDistance), 0.0f, 1.0f);
}

}  // namespace pindrow
