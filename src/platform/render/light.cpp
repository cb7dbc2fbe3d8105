// The sun light.
#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pindrow {

glm::vec3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Sun(const Scene& scene) {
    for (Light* l : scene.FindObjectsOfType<Light>()) {
        if (l->IsEnabled()) return l;
    }
    return nullptr;
}

}  // namespace pindrow
