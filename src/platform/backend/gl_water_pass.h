// GlWaterPass: draws water jets — the particle systems whose object carries a renderer with a
// water jet material — as camera-facing ribbons over their row of stretched particles, shaded by
// a water shader: a translucent stream that flows and foams along its length, clipped at its
// "_Distance", as wide as its "_Scale", and eaten away by noise as its "_Dissolve" rises to 1.
// Vertices are built on the CPU each frame into a reused buffer. Leans on particles, render data
// and libepoxy; needs a current GL 3.3 core context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl_api.h"
#include <glm/glm.hpp>

namespace pindrow {

class Camera;
class GlProgram;
class Log;
class Material;
class ParticleSystem;
class RenderSettings;
class Scene;

class GlWaterPass {
public:
    GlWaterPass();
    ~GlWaterPass();
    GlWaterPass(const GlWaterPass&) = delete;
    GlWaterPass& operator=(const GlWaterPass&) = delete;

    // True for a material the water shader draws: one that carries the jet's "_Distance" and
    // "_StartPoint" properties.
    static bool IsWaterMaterial(const Material& material);

    // Makes the buffers; false with `error` on failure. The shader is compiled when the first jet
    // is drawn (a refusal is logged once, and jets are not drawn).
    bool Build(std::string& error);
    // Compiles the shader if that was not done or tried yet; true when it did so now.
    bool Prepare(Log& log);
    // Draws every water jet of the scene (alpha blended, depth tested, no depth writes) at
    // `seconds` of animation time; returns how many jets were drawn.
    int Draw(Scene& scene, const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
             const RenderSettings* settings, float seconds);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 flow;  // x: across the jet in [-1, 1]; y: world units from the jet's start
        glm::vec4 color;
    };
    // Adds the ribbon of one jet's particles; false when nothing of it can show.
    bool AppendJet(const ParticleSystem& system, const Material& material, glm::vec3 eye);
    void DrawJet(const Material& material, std::size_t first, std::size_t count);

    bool programBuilt = false, programFailed = false;
    std::unique_ptr<GlProgram> program;
    GLuint vao = 0, vbo = 0;
    std::vector<Vertex> vertices;
    struct Batch {
        const Material* material;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Batch> batches;
};

}  // namespace pindrow
