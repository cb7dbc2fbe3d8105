// Light: the one sun of a scene. It shines along its object's forward axis with a colour and an
// intensity; the ambient light that fills the shadows is in RenderSettings. Leans on the core
// component model.
#pragma once

#include <cstdint>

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
    // light only). The lights of the scene are looked up again only after one came, went, or was
    // enabled or disabled, so a steady frame allocates nothing.
    static Light* Sun(const Scene& scene);

    // The scene's list for Sun is made again after a light is enabled, disabled or destroyed.
    void OnEnable() override { NoteChange(); }
    void OnDisable() override { NoteChange(); }
    void OnDestroy() override { NoteChange(); }

private:
    void NoteChange();
};

}  // namespace pindrow
