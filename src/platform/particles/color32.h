// Color32: a colour of four 8-bit channels, as particles carry it; conversions from and to the
// float colours (red, green, blue, alpha in [0, 1]) the rest of the platform uses. Leans on glm.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace pindrow {

struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// Each channel clamped to [0, 1], times 255, rounded to the nearest step.
Color32 ToColor32(glm::vec4 color);
// Each channel divided by 255.
glm::vec4 ToColor(Color32 color);

}  // namespace pindrow
