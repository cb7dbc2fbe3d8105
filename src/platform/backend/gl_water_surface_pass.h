// GlWaterSurfacePass: draws a scene's WaterSurface as one fixed grid, finer near its middle, that
// is moved under the camera each frame in steps of its cell size (so waves do not swim) and
// displaced by waves in the vertex shader. Opaque, depth tested, drawn after the opaque meshes and
// before the sky. Leans on render data and libepoxy; needs a current GL 3.3 core context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/gl_api.h"
#include <glm/glm.hpp>

namespace pindrow {

class GlProgram;
class RenderSettings;
class WaterSurface;

class GlWaterSurfacePass {
public:
    GlWaterSurfacePass();
    ~GlWaterSurfacePass();
    GlWaterSurfacePass(const GlWaterSurfacePass&) = delete;
    GlWaterSurfacePass& operator=(const GlWaterSurfacePass&) = delete;

    bool Build(std::string& error);
    // Draws `water` seen from `eye` with `viewProj`, lit by the sun (`sunDirection`, travelling,
    // and `sunColor`), fogged as `settings` say, at `seconds` of animation time; `ripples` turns
    // on the per-pixel ripples. Returns the triangles drawn.
    int64_t Draw(const WaterSurface& water, glm::vec3 eye, const glm::mat4& viewProj, const RenderSettings& settings,
                 glm::vec3 sunDirection, glm::vec3 sunColor, float seconds, bool ripples);

private:
    std::unique_ptr<GlProgram> program;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

}  // namespace pindrow
