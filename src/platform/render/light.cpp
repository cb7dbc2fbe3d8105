// The sun light.
#include "platform/render/light.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/render_settings.h"

namespace pindrow {

// Chooses the light that acts as the sun and reports its direction. NoteChange raises a counter
// kept in RenderSettings, and Sun rebuilds its cached list when that counter differs from the one
// it last stored. Without settings, Sun searches the scene on every call.
glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::NoteChange() {
    if (RenderSettings* settings = GetScene().GetSystem<RenderSettings>()) ++settings->lights.changes;
}

Light* Light::Sun(const Scene& scene) {
    // As Camera::Main: the lights on active objects when the list was made, in scene order.
    RenderSettings* settings = scene.GetSystem<RenderSettings>();
    // Tested again on each call, so a cached light that is now null, disabled or on an inactive
    // object is passed over.
    auto lit = [](const Light* l) { return l && l->IsEnabled() && l->GetObject().ActiveInHierarchy(); };
    if (!settings) {
        for (Light* l : scene.FindObjectsOfType<Light>()) {
            if (lit(l)) return l;
        }
        return nullptr;
    }
    SceneComponentList<Light>& list = settings->lights;
    if (list.listed != list.changes) {
        list.items.clear();
        for (Light* l : scene.FindObjectsOfType<Light>()) list.items.emplace_back(l);
        list.listed = list.changes;
    }
    for (const Ref<Light>& r : list.items) {
        if (lit(r.Get())) return r.Get();
    }
    return nullptr;
}

}  // namespace pindrow
