// Sky gradient evaluation; the GL sky shader computes the same blend per pixel.
#include "platform/render/sky_gradient.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/render/material.h"

namespace pindrow {

Color SkyGradient::Evaluate(float height) const {
    const float t = std::clamp(height, 0.0f, 1.0f);
    if (!useMiddle) return glm::mix(bottom, top, t);
    // Each half is stretched to its own 0 to 1: height 0.25 is halfway from bottom to middle, 0.75
    // halfway from middle to top, and at 0.5 both formulas give middle, so no step shows.
    return t < 0.5f ? glm::mix(bottom, middle, t * 2.0f) : glm::mix(middle, top, t * 2.0f - 1.0f);
}

SkyGradient SkyGradient::FromMaterial(const Material& material) {
    static constexpr int32_t topId = Material::PropertyId(kTopColor);
    static constexpr int32_t middleId = Material::PropertyId(kMiddleColor);
    static constexpr int32_t bottomId = Material::PropertyId(kBottomColor);
    SkyGradient g;
    g.top = material.GetColor(topId);
    g.bottom = material.GetColor(bottomId);
    g.useMiddle = material.HasProperty(middleId);
    // Without the property, middle keeps its default colour, which Evaluate then never reads.
    if (g.useMiddle) g.middle = material.GetColor(middleId);
    return g;
}

}  // namespace pindrow
