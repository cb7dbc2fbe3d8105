// Colour as the renderer and the game code see it: four floats (red, green, blue, alpha) in [0, 1].
// The 8-bit form particles carry is Color32 (platform/particles/color32.h). Leans on glm only.
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

using Color = glm::vec4;

}  // namespace pindrow
