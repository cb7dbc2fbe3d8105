// SceneryParams: everything SceneryBuilder needs to dress a level, as plain values the level file
// or the tuning file can carry. Distances are world units, angles degrees, colours linear RGBA in
// [0, 1]. A count of 0 (or a spacing of 0) leaves that kind of scenery out. Placement is drawn from
// `seed`, so a level looks the same every time it is built.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/color.h"

namespace pindrow {

struct SceneryParams {
    // The track's centre line seen from above, as (x, z) points in order, and its half width.
    // Foam and lamps follow its edges; islands, hills and clouds keep clear of it.
    std::vector<glm::vec2> track;
    float trackHalfWidth = 5.0f;
    uint32_t seed = 1;
    // A view from one spot instead of a track: with `vista`, islands, hills and clouds spread over
    // the wedge `vistaAngle` degrees to each side of `vistaForward` seen from `vistaEye`, at their
    // usual distances from it (a stage the camera looks at from a fixed place).
    bool vista = false;
    glm::vec2 vistaEye{0.0f};
    glm::vec2 vistaForward{0.0f, 1.0f};
    float vistaAngle = 30.0f;

    // Open water (a WaterSurface) at height `waterLevel`; see WaterSurface for the look.
    bool water = true;
    float waterLevel = -0.6f;
    Color waterDeep{0.05f, 0.33f, 0.55f, 1.0f};
    Color waterCrest{0.22f, 0.62f, 0.78f, 1.0f};
    float waveHeight = 0.35f;
    float waveLength = 9.0f;
    // Foam: a band `foamWidth` wide along each edge of the track on the water, fading outward.
    float foamWidth = 1.6f;
    Color foamColor{1.0f, 1.0f, 1.0f, 0.85f};

    // Islands: low mounds of sand with a green top, `islandDistance` to `islandDistance` +
    // `islandSpread` from the track, `islandSize` to twice that across.
    int islands = 8;
    float islandDistance = 45.0f;
    float islandSpread = 120.0f;
    float islandSize = 14.0f;
    Color islandSand{0.93f, 0.84f, 0.6f, 1.0f};
    Color islandGrass{0.36f, 0.72f, 0.35f, 1.0f};
    // Hills: tall cones further out, `hillHeight` to twice that high (0 count: none).
    int hills = 5;
    float hillDistance = 160.0f;
    float hillHeight = 35.0f;
    Color hillColor{0.45f, 0.6f, 0.5f, 1.0f};

    // Clouds: clusters of flattened puffs `cloudHeight` up, `cloudDistance` and more from the
    // track, shaded from `cloudColor` on top to `cloudShade` underneath. Unlit and unfogged, so
    // they stay clear against the sky.
    int clouds = 10;
    float cloudHeight = 45.0f;
    float cloudDistance = 70.0f;
    float cloudSize = 12.0f;
    Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color cloudShade{0.82f, 0.86f, 0.93f, 1.0f};

    // Lamps: a post `lampHeight` high every `lampSpacing` along both edges of the track, `lampOffset`
    // outside them, with a glowing head and a soft additive halo of `lampColor` (spacing 0: none).
    float lampSpacing = 0.0f;
    float lampHeight = 3.2f;
    float lampOffset = 0.6f;
    Color lampColor{1.0f, 0.82f, 0.45f, 1.0f};

    // The sky's look (SceneryBuilder::ApplySky): a sky by view elevation with the hemisphere
    // light; with `night`, stars, a moon where the scene's light comes from, and that light turned
    // into moonlight.
    bool night = false;
    float stars = 1.0f;
    float moonSize = 0.06f;  // radians
    Color moonLight{0.55f, 0.62f, 0.85f, 1.0f};
    float moonIntensity = 0.55f;
    Color nightAmbient{0.16f, 0.18f, 0.3f, 1.0f};
    Color nightGroundAmbient{0.06f, 0.06f, 0.1f, 1.0f};
    Color dayGroundAmbient{0.32f, 0.3f, 0.27f, 1.0f};
};

}  // namespace pindrow
