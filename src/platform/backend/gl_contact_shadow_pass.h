// GlContactShadowPass: soft contact (blob) shadows, the cheapest shadow there is. Each frame it
// fits a square seen from straight above around the nearest stretch of the camera's view and
// draws one soft disc per small caster (a character's part, a pickup, a prop) into a small colour
// texture: the disc's darkness in alpha (the darkest disc wins) and the caster's lowest point as
// a height in red (the lowest disc wins). The lit shader looks the texture up once by a point's
// place on the ground and darkens the point when it lies at or below that height, so the discs
// fall on whatever is under the caster (the track, a pad, a step) and never on the caster's own
// body. Leans on libepoxy; needs a current GL 3.3 core context (or GLES 3.0).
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

class GlContactShadowPass {
public:
    // One caster's disc: its centre on the ground plane (x, z), radius and lowest point (y).
    struct Blob {
        glm::vec2 centre;
        float radius;
        float bottom;
    };

    // The map's side in texels.
    static constexpr int kSide = 256;
    // Casters whose footprint is wider than this (track slabs, scenery) throw no disc.
    static constexpr float kMaxRadius = 1.6f;
    // The heights the map tells apart, from just under the lowest caster.
    static constexpr float kHeightRange = 32.0f;
    // A point this far above a caster's lowest point still takes its full disc (the map stores
    // heights in 8 bits); from there the disc fades out over as much again.
    static constexpr float kContactTolerance = 0.14f;
    // A disc fades out on surfaces this far below its caster.
    static constexpr float kReach = 3.0f;

    GlContactShadowPass();
    ~GlContactShadowPass();
    GlContactShadowPass(const GlContactShadowPass&) = delete;
    GlContactShadowPass& operator=(const GlContactShadowPass&) = delete;

    // Compiles the disc shader and makes the texture and buffers; false with `error` on failure.
    bool Build(std::string& error);

    // Fits the square to the nearest `settings.shadowDistance` of `camera` seen at `aspect`;
    // `on` false turns the pass off for the frame. False when off.
    bool Fit(bool on, const RenderSettings& settings, const Camera& camera, float aspect);
    bool Active() const { return active; }

    // The disc of a caster whose world box has `centre` and half-size `extents`, and whether it
    // throws one (small enough, and over the square).
    bool MakeBlob(glm::vec3 centre, glm::vec3 extents, Blob& out) const;

    // Draws `blobs` into the map, then restores framebuffer 0 and the viewport of `screen`.
    void Draw(const std::vector<Blob>& blobs, glm::ivec2 screen);

    // The matrix from the camera's clip space (`viewProj` × world) to the map: x and y its
    // texture coordinates, z the point's height in the map's units.
    glm::mat4 ClipToMap(const glm::mat4& viewProj) const;
    GLuint Texture() const { return texture; }
    // kContactTolerance and kReach in the map's height units.
    float Tolerance() const { return kContactTolerance / kHeightRange; }
    float Reach() const { return kReach / kHeightRange; }

private:
    std::unique_ptr<GlProgram> program;
    GLuint framebuffer = 0, texture = 0, vao = 0, instanceVbo = 0;
    std::size_t instanceCapacity = 0;
    std::vector<glm::vec4> instances;
    bool active = false;
    bool built = false;
    // World x and z of the square's corner with the least of both, its side, and the lowest
    // height the map holds (set by Draw).
    glm::vec2 origin{0.0f};
    float size = 1.0f;
    float base = 0.0f;
};

}  // namespace pindrow
