// RenderSettings: the per-scene look that is not on any object — the sky (a gradient, or a sky
// material that describes one), linear fog and the ambient light. A scene system: add it once with
// scene.AddSystem<RenderSettings>() and reach it with GetScene().GetSystem<RenderSettings>().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/sky_gradient.h"

namespace pindrow {

enum class FogMode : uint8_t { Linear };

class Camera;
class Light;

// The components of one type on active objects, listed again only after one of them was enabled,
// disabled or destroyed (`changes` moves), so a steady frame walks a short list and allocates
// nothing. Handles, so a stale entry reads as gone rather than dangling.
template <class T>
struct SceneComponentList {
    uint64_t changes = 1;
    uint64_t listed = 0;
    std::vector<Ref<T>> items;
};

class RenderSettings : public SceneSystem {
public:
    // The sky when no sky material is set.
    SkyGradient sky;
    // The sky material; when set, its colours (SkyGradient::FromMaterial) replace `sky`.
    std::shared_ptr<Material> skybox;

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    // Distances from the camera (along its view) where fog begins and where it is full.
    float fogStartDistance = 200.0f;
    float fogEndDistance = 2000.0f;
    Color fogColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Light that reaches every surface from all sides, added to the sun's.
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};

    // How far, in pixels on screen, a mesh's coarser level of detail may stray from its full
    // shape; 0 always draws full detail.
    float lodErrorPixels = 1.0f;

    // The sky to draw this frame.
    SkyGradient CurrentSky() const { return skybox ? SkyGradient::FromMaterial(*skybox) : sky; }
    // How much fog covers a surface `distance` in front of the camera: 0 (none) to 1 (full); 0
    // with fog off. An end at or before the start gives a hard edge at the start.
    float FogAmount(float distance) const;

    // Kept for Camera::Main and Light::Sun.
    SceneComponentList<Camera> cameras;
    SceneComponentList<Light> lights;
};

}  // namespace pindrow
