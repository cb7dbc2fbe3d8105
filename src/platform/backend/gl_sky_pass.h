// GlSkyPass: the sky behind everything, drawn as one triangle over the screen at the far plane
// after the opaque meshes, so the depth test leaves every covered pixel alone. By default a
// gradient by screen height; with RenderSettings::skyByElevation one by the elevation of each
// pixel's view ray, blended into the fog colour at the horizon, with stars and a moon at night.
// Also home of ViewRays, the per-pixel view direction the lit and sky shaders share. Leans on
// render data and libepoxy; needs a current GL 3.3 core context.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/backend/gl_api.h"
#include <glm/glm.hpp>

namespace pindrow {

class GlProgram;
class RenderSettings;

// The world direction of the view ray through a pixel, unnormalised, as an even function of the
// window coordinates: origin + perPixelX × x + perPixelY × y (gl_FragCoord's x and y).
struct ViewRays {
    glm::vec3 origin{0.0f, 0.0f, -1.0f};
    glm::vec3 perPixelX{0.0f};
    glm::vec3 perPixelY{0.0f};

    // For a perspective `viewProj` drawn into `size` pixels.
    static ViewRays FromViewProjection(const glm::mat4& viewProj, glm::ivec2 size);
    // The ray through pixel centre (x, y), normalised.
    glm::vec3 At(float x, float y) const { return glm::normalize(origin + perPixelX * x + perPixelY * y); }
};

class GlSkyPass {
public:
    GlSkyPass();
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    // Makes the vertex array; false with `error` on failure.
    bool Build(std::string& error);
    // Compiles one variant not compiled (or tried) yet; true when it did so now.
    bool Prepare();
    // Draws the sky of `settings` where nothing was drawn yet. A variant is compiled when first
    // drawn; one the GPU refuses is drawn as the plain gradient (and without that, no sky).
    void Draw(const RenderSettings& settings, const ViewRays& rays);

private:
    // By screen height, by elevation, by elevation with stars and moon.
    static constexpr int kVariants = 3;
    std::array<std::unique_ptr<GlProgram>, kVariants> programs;
    GLuint vao = 0;
    struct Uniforms {
        int top = -1, middle = -1, bottom = -1, useMiddle = -1, rayOrigin = -1, rayX = -1, rayY = -1;
        int horizonFog = -1, horizonHeight = -1, stars = -1, moon = -1, moonEdge = -1, moonColor = -1;
    };
    std::array<Uniforms, kVariants> uniforms;
    std::array<bool, kVariants> built{}, failed{};
    bool BuildVariant(std::size_t variant, std::string& error);
    // The variant is compiled (now, if it was not and has not been refused).
    bool Ready(std::size_t variant);
};

}  // namespace pindrow
