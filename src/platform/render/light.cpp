// The sun light.
#include "platform/render/light.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pindrow {

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Sun(const Scene& scene) {
    // As Camera::Main: the lights on active objects when the list was made, in scene order,
    // made again after any light came, went, or was enabled or disabled.
    struct Cache {
        const Scene* scene = nullptr;
        uint64_t seen = 0;
        std::vector<Light*> lights;
    };
    thread_local Cache cache;
    const uint64_t now = changes.load(std::memory_order_relaxed);
    if (cache.scene != &scene || cache.seen != now) {
        cache.scene = &scene;
        cache.seen = now;
        cache.lights = scene.FindObjectsOfType<Light>();
    }
    for (Light* l : cache.lights) {
        if (l->IsEnabled() && l->GetObject().ActiveInHierarchy()) return l;
    }
    return nullptr;
}

}  // namespace pindrow
