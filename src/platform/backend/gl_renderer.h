// GlRenderer: the scene system that draws each frame with OpenGL 3.3 core — the sun's shadow map
// (or soft contact shadows under small casters),
// lit and fogged meshes (opaque first, open water, the sky behind them, then transparent ones back
// to front with alpha blending; meshes outside the view are skipped, distant ones drawn at a
// coarser level of detail), particles as camera-facing quads, and the user interface on top —
// then presents the window. The shadow quality follows the measured frame time (QualityGovernor).
// Needs the window's GL context current. Leans on the render data, particles, UI, text and libepoxy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/scene_system.h"
#include "platform/render/quality_governor.h"
#include "platform/render/render_settings.h"

namespace pindrow {

class Camera;
class Log;
class RenderSettings;
class Scene;
class SdlWindow;
class GlMeshCache;
class GlProgram;
class GlOverlayPass;
class GlWaterPass;
class GlShadowPass;
class GlContactShadowPass;
class GlSkyPass;
class GlWaterSurfacePass;
struct ViewRays;

// A frame read back from the GPU: RGBA, 8 bits per channel, rows top first.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at column x and row y counted from the top, as floats in [0, 1].
    glm::vec4 Pixel(int x, int y) const;
};

// What the last frame drew.
struct RenderStats {
    int meshes = 0;
    int transparentMeshes = 0;
    int culledMeshes = 0;    // outside the camera's view, not drawn
    int coarserMeshes = 0;   // drawn with a coarser level of detail
    int64_t triangles = 0;   // of the meshes drawn
    int particles = 0;
    int uiItems = 0;
    int shadowCasters = 0;       // meshes drawn into the sun's shadow map
    int64_t shadowTriangles = 0;  // of those
    int contactShadows = 0;       // soft discs under small casters (with ShadowQuality::Contact)
    ShadowQuality shadowQuality = ShadowQuality::Off;
    int64_t waterTriangles = 0;   // of the open water's grid
};

class GlRenderer : public SceneSystem {
public:
    // Compiles the shaders and makes the GPU resources. Check Ok() before using it.
    explicit GlRenderer(SdlWindow& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the GPU refused a shader or resource; Error() says what.
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

    // Frame step 6: draws the scene at the window's drawable size, reads it back when a capture
    // was requested, then presents (unless presenting is off).
    void OnRender(Scene& scene) override;
    // Draws the scene into the current framebuffer of `size` pixels without presenting.
    void Draw(Scene& scene, glm::ivec2 size);

    // The next OnRender reads its frame back into Capture() before presenting.
    void RequestCapture() { captureRequested = true; }
    bool HasCapture() const { return !capture.rgba.empty(); }
    const CapturedFrame& Capture() const { return capture; }
    // Reads the current framebuffer of `size` pixels.
    static CapturedFrame ReadPixels(glm::ivec2 size);
    // Waits until the GPU has finished every command given so far (benchmarks time whole frames).
    static void WaitForGpu();

    // Presenting after each drawn frame (on by default; benchmarks and tests may turn it off).
    void SetPresenting(bool value) { presenting = value; }
    const RenderStats& Stats() const { return stats; }

    // The shadow quality the next frame draws at with RenderSettings::autoShadowQuality (before
    // RenderSettings::shadowQuality caps it).
    ShadowQuality GovernedShadowQuality() const { return governor.Level(); }
    // Frames drawn so far at each shadow quality (indexed by ShadowQuality), as drawn: a frame
    // without a sun counts as Off.
    const std::array<uint64_t, 4>& ShadowFrames() const { return shadowFrames; }

private:
    struct LitUniforms {
        int lightDirection = -1, lightColor = -1, ambient = -1, groundAmbient = -1, fogRange = -1, fogColor = -1;
        int rim = -1, clipToWorld = -1, eye = -1, clipToShadow = -1, shadowMap = -1, shadow = -1;
    };
    static LitUniforms FindLitUniforms(GlProgram& program);
    // Compiles the lit variant for `quality`; false with `failure` when the GPU refuses it.
    bool BuildLit(ShadowQuality quality, std::string& failure);
    // The lit variant for `quality` is there, compiled now if it was not (a refusal is logged
    // once and answered false from then on).
    bool HasLit(ShadowQuality quality, Log& log);
    // Compiles one shader not compiled yet (nor refused); false when none was left.
    bool PrepareNext(Log& log);
    static ShadowQuality LitVariant(ShadowQuality q) { return q == ShadowQuality::Contact ? ShadowQuality::Off : q; }
    void UseLit(const RenderSettings& settings, const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 lightDirection,
                glm::vec3 lightColor);
    void DrawMeshes(Scene& scene, const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj, glm::ivec2 size);
    // Draws this frame's casters into the shadow map.
    void DrawShadowMap(glm::ivec2 size);
    void DrawOpaque(bool fog, const glm::mat4& viewProj);
    void DrawTransparent(bool fog, const glm::mat4& viewProj);
    bool MakeBuffers();

    SdlWindow* window;
    std::string error;
    std::unique_ptr<GlMeshCache> meshes;
    // The lit shader for each shadow quality (indexed by ShadowQuality; Contact uses Off's):
    // plain, or sampling the shadow map with one tap or with four. Built when first drawn.
    std::array<std::unique_ptr<GlProgram>, 4> litPrograms;
    std::array<LitUniforms, 4> litUniforms;
    std::array<bool, 4> litFailed{};
    std::unique_ptr<GlShadowPass> shadow;
    std::unique_ptr<GlContactShadowPass> contact;
    std::unique_ptr<GlSkyPass> sky;
    std::unique_ptr<GlWaterSurfacePass> waterSurface;
    std::unique_ptr<GlOverlayPass> overlay;
    std::unique_ptr<GlWaterPass> water;  // water jets, after the meshes and before the particles
    unsigned int emptyVao = 0;
    unsigned int instanceVbo = 0;          // this frame's opaque instances, grouped by mesh
    unsigned int worldVbo = 0;             // one instance for vertices already placed in the world
    unsigned int blendVao = 0, blendVbo = 0, blendEbo = 0;  // transparent meshes placed in the world
    std::size_t instanceCapacity = 0, blendVertexCapacity = 0, blendIndexCapacity = 0;  // bytes
    GlProgram* activeLit = nullptr;  // this frame's lit program, one of litPrograms
    QualityGovernor governor;
    uint64_t frame = 0;
    std::array<uint64_t, 4> shadowFrames{};
    bool captureRequested = false;
    bool presenting = true;
    bool prepared = false;  // every shader is compiled (or refused)
    CapturedFrame capture;
    RenderStats stats;
    struct Scratch;
    std::unique_ptr<Scratch> scratch;  // per-frame lists kept to avoid allocating every frame
};

}  // namespace pindrow
