// Rounding (not truncation) keeps a colour that went to 8 bits and back within half a step.
#include "platform/particles/color32.h"

#include <cmath>

namespace pindrow {

namespace {
uint8_t Channel(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

Color32 ToColor32(glm::vec4 color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

glm::vec4 ToColor(Color32 color) {
    return glm::vec4(color.r, color.g, color.b, color.a) * (1.0f / 255.0f);
}

}  // namespace pindrow
