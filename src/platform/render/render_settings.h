// RenderSettings: the per-scene look that is not on any object — the sky (a gradient, or a sky
// material that describes one), linear fog and the ambient light. A scene system: add it once with
// scene.AddSystem<RenderSettings>() and reach it with GetScene().GetSystem<RenderSettings>().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/sky_gradient.h"

namespace pindrow {

enum class FogMode : uint8_t { Linear };

// How the sun's shadow is drawn, cheapest first: none; soft contact discs under the small
// casters (characters, pickups, props) only; a shadow map with one filtered tap; a larger shadow
// map with four filtered taps (soft edges).
enum class ShadowQuality : uint8_t { Off, Contact, Low, High };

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

    // Hemisphere light: with it on, surfaces facing down get `groundAmbientLight` and surfaces
    // facing up `ambientLight`, blended by how their normal leans; off, all get `ambientLight`.
    bool hemisphereLight = false;
    Color groundAmbientLight{0.3f, 0.28f, 0.25f, 1.0f};
    // Rim light on materials with Material::rimLight above 0: the edges of a silhouette brighten
    // by this colour, falling off with the cube of how far the surface turns from the camera.
    Color rimLightColor{0.6f, 0.6f, 0.65f, 1.0f};

    // The sun's shadow over the nearest `shadowDistance` of the camera's view. `shadowStrength`
    // is how much of the sun a shadow takes away (1: all of it, leaving the ambient light).
    // `shadowQuality` is the best level to draw; with `autoShadowQuality` the renderer steps down
    // from it while drawing and presenting a frame takes longer than `targetRenderMs`, and back up
    // when frames are quick again, never below Contact (which costs next to nothing). The default leaves a 60 Hz frame about 4.7 ms for the game's
    // update. The renderer's own time is what it judges, not the time between frames, which a
    // paced game loop holds at its frame rate whatever the load.
    ShadowQuality shadowQuality = ShadowQuality::High;
    bool autoShadowQuality = true;
    float targetRenderMs = 12.0f;
    float shadowDistance = 45.0f;
    float shadowStrength = 0.6f;
    // Draws the map at the end of each frame for the next one to sample, so a software
    // rasterizer draws it while the game updates instead of holding up the frame's own drawing.
    // Shadows then trail moving casters by one frame; the first frame has none.
    bool shadowFromLastFrame = true;

    // The sky drawn by the view's elevation instead of screen height: `sky.bottom` at the
    // horizon, `sky.top` straight up, so it fills the whole sky at any camera pitch. With fog on,
    // `horizonFog` (0 to 1) of the fog colour blends into the sky within `horizonFogHeight`
    // (elevation as the sine of its angle) above the horizon, so distant fogged ground meets it.
    bool skyByElevation = false;
    float horizonFog = 1.0f;
    float horizonFogHeight = 0.15f;
    // Night: stars in the upper sky (0 none, 1 many and bright), and a moon disc toward
    // `moonDirection` (the way its light travels, as the sun's Direction) of angular radius
    // `moonSize` in radians (0 for none). Both are drawn only with `skyByElevation`.
    float stars = 0.0f;
    glm::vec3 moonDirection{0.3f, -0.5f, -0.8f};
    float moonSize = 0.0f;
    Color moonColor{0.95f, 0.95f, 0.85f, 1.0f};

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
