// WaterSurface: open water at its object's height, drawn by the renderer as a sheet that follows
// the camera out to `extent` in every direction, so it never ends in sight. Waves move its
// vertices; scrolling ripples shade it; it reflects the horizon at grazing angles and glints in
// the sun; fog blends it into the horizon like any surface. The first enabled one on an active
// object is drawn. Leans on the core component model.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/render/color.h"

namespace pindrow {

class WaterSurface : public Behaviour<WaterSurface> {
public:
    // Looking straight down, and on wave crests.
    Color deepColor{0.05f, 0.33f, 0.55f, 1.0f};
    Color crestColor{0.22f, 0.62f, 0.78f, 1.0f};
    // The colour reflected at grazing angles (the sky near the horizon) and how much of it.
    Color reflectionColor{0.75f, 0.88f, 1.0f, 1.0f};
    float reflection = 0.6f;
    // Wave height from trough to crest, the length of the longest wave and how fast they run (world
    // units and seconds). Waves fade out with distance, where they would be smaller than a pixel.
    float waveHeight = 0.35f;
    float waveLength = 9.0f;
    float waveSpeed = 1.0f;
    // How strongly the sun glints on the surface (0 none).
    float glint = 0.8f;
    // Half the side of the square of water drawn around the camera.
    float extent = 700.0f;
};

}  // namespace pindrow
