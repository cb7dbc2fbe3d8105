// Light: the one sun of a scene. It shines along its object's forward axis with a colour and an
// intensity; the ambient light that fills the shadows is in RenderSettings. Leans on the core
// component model.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/render/color.h"

namespace pindrow {

class Scene;

class Light : public Behaviour<Light> {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    // The world direction the light travels (its object's forward).
    glm::vec3 Direction() const;

    // The first enabled light on an active object, or nullptr (the scene is then lit by ambient
    // light only).
    static Light* Sun(const Scene& scene);
};

}  // namespace pindrow
