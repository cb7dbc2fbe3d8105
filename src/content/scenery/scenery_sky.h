// ScenerySky: puts a level's sky look on the scene when the level's copy wakes — the sky by
// elevation and the hemisphere light, and at night stars, a moon and the sun turned moonlight
// (SceneryBuilder::ApplySky). It carries the scene's daylight (sun colour and strength, ambient
// light) as it was when the level was built and puts it back on a day level, so a day level that
// follows a night level is lit by the sun again. Leans on the scene core and the render data.
#pragma once

#include "content/scenery/scenery_params.h"
#include "platform/core/behaviour.h"
#include "platform/render/color.h"

namespace pindrow {

class ScenerySky : public Behaviour<ScenerySky> {
public:
    // The sky's part of the level's scenery (its track list is not needed and left empty).
    SceneryParams params;
    // The daylight to restore on a day level; without `hasDaylight` the light is left alone.
    bool hasDaylight = false;
    Color daySunColor{1.0f, 1.0f, 1.0f, 1.0f};
    float daySunIntensity = 1.0f;
    Color dayAmbient{0.45f, 0.45f, 0.5f, 1.0f};

    // Takes the scene's current sun and ambient light as the daylight to restore.
    void RememberDaylight(const Scene& scene);

    void OnEnable() override;
};

}  // namespace pindrow
