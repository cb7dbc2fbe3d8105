// GlShadowPass: the sun's shadow map. Each frame it fits an orthographic box along the sun's
// direction around the nearest stretch of the camera's view, draws the opaque casters' depth into
// a depth texture from the sun, and hands the lit shader the matrix from its clip space to the
// map and the map itself, which it samples with hardware depth comparison (filtered taps, so the
// edges come out soft). Leans on the mesh cache, render data and libepoxy; needs a current GL 3.3
// core context (or GLES 3.0: nothing here goes beyond it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl_api.h"
#include <glm/glm.hpp>

#include "platform/render/frustum.h"
#include "platform/render/render_settings.h"

namespace pindrow {

class Camera;
class GlMeshCache;
class GlProgram;
class Mesh;

class GlShadowPass {
public:
    // An opaque mesh drawn into the map, its world placement, and its prepared index count.
    struct Caster {
        const Mesh* mesh;
        const glm::mat4* world;
        GLsizei indexCount;
    };

    GlShadowPass();
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    // Makes the buffers; false with `error` on failure. The depth shader is compiled by the first
    // Fit that wants a map (a refusal leaves the pass off).
    bool Build(std::string& error);

    // Compiles the depth shader if that was not done or tried yet; true when it did so now.
    bool Prepare();

    // Fits the sun's box for this frame to the nearest `settings.shadowDistance` of `camera`
    // seen at `aspect`, for `quality` (Off turns the pass off for the frame). False when off.
    bool Fit(ShadowQuality quality, const RenderSettings& settings, const Camera& camera, float aspect, glm::vec3 sunDirection);
    bool Active() const { return quality != ShadowQuality::Off; }
    // A map drawn at the current quality is there to sample (the last Draw's, which may be the
    // last frame's).
    bool Ready() const { return Active() && drawnSide == side && drawnSide > 0; }
    // The sun's box as a view volume, for picking the casters.
    const Frustum& Volume() const { return volume; }
    const glm::mat4& LightViewProjection() const { return lightViewProj; }

    // Draws `casters` (reordered in place) into the map, then restores framebuffer 0 and the
    // viewport of `screen`. Returns the triangles drawn.
    int64_t Draw(GlMeshCache& meshes, std::vector<Caster>& casters, glm::ivec2 screen);

    // The matrix from the camera's clip space (`viewProj` × world) to the last drawn map's [0, 1]
    // texture and depth coordinates.
    glm::mat4 ClipToShadow(const glm::mat4& viewProj) const;
    GLuint Texture() const { return depthTexture; }
    // The map's side in texels at the current quality; the lit shader's tap count (1 or 4).
    int Resolution() const;
    int Taps() const { return quality == ShadowQuality::High ? 4 : 1; }
    // How much nearer the sun, in the map's depth units, a point is compared: a fixed world
    // distance (kDepthBias) over the box's depth.
    float DepthBias() const { return drawnDepthBias; }
    static constexpr float kDepthBias = 0.06f;

private:
    bool MakeTarget(int side);

    bool programBuilt = false, programFailed = false;
    std::unique_ptr<GlProgram> program;
    GLuint framebuffer = 0, depthTexture = 0, instanceVbo = 0;
    int side = 0;  // of the texture made
    std::size_t instanceCapacity = 0;
    std::vector<glm::mat4> instances;
    ShadowQuality quality = ShadowQuality::Off;
    glm::mat4 lightViewProj{1.0f};
    float depthBias = 0.0f;
    // What the map in the texture was drawn with.
    glm::mat4 drawnViewProj{1.0f};
    float drawnDepthBias = 0.0f;
    int drawnSide = 0;
    Frustum volume;
};

}  // namespace pindrow
