// GlContactShadowPass: soft contact (blob) shadows, the cheapest shadow there is. Each frame the
// renderer hands it the opaque meshes near the camera: small ones (a character's parts, a pickup,
// a prop) throw a disc, wide ones (track slabs, pads, steps) take them. Each caster's disc lies on
// the top face of the highest wide mesh under it that is not above the caster's lowest point, the
// discs of one caster's parts merge into one, and the discs are drawn as soft dark quads over the
// finished opaque scene, fading with the caster's height over the surface and with the fog. Only
// the discs' own pixels cost anything. Leans on libepoxy; needs a current GL 3.3 core context (or
// GLES 3.0).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl_api.h"
#include <glm/glm.hpp>

namespace pindrow {

class Camera;
class GlProgram;
class RenderSettings;
struct Bounds;

class GlContactShadowPass {
public:
    // Meshes whose footprint is wider than this take discs; narrower ones throw them.
    static constexpr float kMaxRadius = 1.6f;
    // A surface up to this far above a caster's lowest point still takes its disc (feet sink a
    // little into the track).
    static constexpr float kContactTolerance = 0.25f;
    // A disc fades out as its caster rises this far above the surface.
    static constexpr float kReach = 3.0f;

    GlContactShadowPass();
    ~GlContactShadowPass();
    GlContactShadowPass(const GlContactShadowPass&) = delete;
    GlContactShadowPass& operator=(const GlContactShadowPass&) = delete;

    // Compiles the disc shader and makes the buffers; false with `error` on failure.
    bool Build(std::string& error);

    // Starts a frame: the pass covers the nearest `settings.shadowDistance` of `camera` seen at
    // `aspect`; `on` false turns it off for the frame. False when off.
    bool Begin(bool on, const RenderSettings& settings, const Camera& camera, float aspect);
    bool Active() const { return active; }

    // An opaque mesh placed by `world`, with its local `bounds`; its world box has `centre` and
    // half-size `extents`. Small ones that `casts` shadows become casters, wide ones receivers.
    void Add(const glm::mat4& world, const Bounds& bounds, glm::vec3 centre, glm::vec3 extents, bool casts);

    // Lays each caster's disc on its receiver and draws them over the opaque scene in the current
    // framebuffer, seen through `viewProj`. Returns the discs drawn.
    int Draw(const glm::mat4& viewProj, const RenderSettings& settings);

private:
    struct Caster {
        glm::vec2 centre;  // x, z
        float radius;
        float bottom;
    };
    struct Receiver {
        glm::mat4 toLocal;
        glm::vec3 min, max;  // local bounds
        glm::mat4 world;
    };
    // One disc as the shader reads it: centre and radius, two axes along the surface, strength.
    struct Disc {
        glm::vec4 centreRadius;
        glm::vec4 tangentStrength;
        glm::vec4 bitangent;
    };
    bool InSquare(glm::vec2 centre, float radius) const;

    std::unique_ptr<GlProgram> program;
    GLuint vao = 0, instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    std::vector<Caster> casters;
    std::vector<Receiver> receivers;
    std::vector<Disc> discs;
    bool active = false;
    bool built = false;
    // The square of the ground (x, z) the pass covers this frame.
    glm::vec2 low{0.0f}, high{0.0f};
};

}  // namespace pindrow
