// Applying a level's sky look and restoring daylight between levels.
#include "content/scenery/scenery_sky.h"

#include "content/scenery/scenery_builder.h"
#include "platform/core/scene.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace pindrow {

void ScenerySky::RememberDaylight(const Scene& scene) {
    const Light* sun = Light::Sun(scene);
    const RenderSettings* settings = scene.GetSystem<RenderSettings>();
    // Without both a sun and settings nothing is stored, so daylight is never half remembered.
    if (!sun || !settings) return;
    hasDaylight = true;
    daySunColor = sun->color;
    daySunIntensity = sun->intensity;
    dayAmbient = settings->ambientLight;
}

void ScenerySky::OnEnable() {
    RenderSettings* settings = GetScene().GetSystem<RenderSettings>();
    if (!settings) return;
    Light* sun = Light::Sun(GetScene());
    // This must come before ApplySky, which leaves the sun and ambient light alone by day and
    // overwrites them at night. Restoring afterwards would undo the moonlight.
    if (hasDaylight) {
        settings->ambientLight = dayAmbient;
        if (sun) {
            sun->color = daySunColor;
            sun->intensity = daySunIntensity;
        }
    }
    SceneryBuilder::ApplySky(*settings, sun, params);
}

}  // namespace pindrow
