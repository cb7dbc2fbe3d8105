// The sky: a gradient by screen height or by view elevation, horizon fog, stars and a moon.
#include "platform/backend/gl_sky_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl_program.h"
#include "platform/render/render_settings.h"

namespace pindrow {

namespace {

const char* kSkyVertex = R"(out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where no mesh was drawn
}
)";

// Three builds of one source, as software rasterizers run both sides of every branch: by screen
// height; with ELEVATION by the view ray's elevation, where the gradient runs with the square root
// of the ray's height, so most of what a camera looking along the track sees of the sky still moves
// from the bottom colour toward the top one; with NIGHT also stars, on a grid of cells in longitude
// and latitude with one star in a few cells, and a moon disc with a halo.
const char* kSkyFragment = R"(in float vHeight;
uniform vec4 uTop;
uniform vec4 uMiddle;
uniform vec4 uBottom;
uniform int uUseMiddle;
uniform vec3 uRayOrigin;
uniform vec3 uRayX;
uniform vec3 uRayY;
uniform vec4 uHorizonFog;
uniform float uHorizonHeight;
uniform float uStars;
uniform vec4 uMoon;
uniform float uMoonEdge;
uniform vec3 uMoonColor;
out vec4 fragColor;
vec3 Gradient(float t) {
    vec4 c = uUseMiddle == 1 ? (t < 0.5 ? mix(uBottom, uMiddle, t * 2.0) : mix(uMiddle, uTop, t * 2.0 - 1.0)) : mix(uBottom, uTop, t);
    return c.rgb;
}
#ifdef NIGHT
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
#endif
void main() {
#ifndef ELEVATION
    fragColor = vec4(Gradient(clamp(vHeight, 0.0, 1.0)), 1.0);
#else
    vec3 d = normalize(uRayOrigin + uRayX * gl_FragCoord.x + uRayY * gl_FragCoord.y);
    float e = d.y;
    vec3 c = Gradient(sqrt(clamp(e, 0.0, 1.0)));
#ifdef NIGHT
    vec2 cell = vec2(atan(d.z, d.x), asin(clamp(e, -1.0, 1.0))) * 90.0;
    vec2 id = floor(cell);
    float h = Hash(id);
    vec2 at = vec2(Hash(id + 7.31), Hash(id + 3.17)) * 0.6 + 0.2;
    float star = step(1.0 - 0.12 * uStars, h) * smoothstep(0.22, 0.0, length(fract(cell) - at));
    c += vec3(star * (0.4 + 0.6 * fract(h * 37.0)) * min(uStars, 1.0) * smoothstep(0.04, 0.25, e));
    float m = dot(d, uMoon.xyz);
    c += uMoonColor * (0.35 * pow(max(m, 0.0), 400.0));
    c = mix(c, uMoonColor, smoothstep(uMoon.w - uMoonEdge, uMoon.w, m));
#endif
    c = mix(c, uHorizonFog.rgb, uHorizonFog.a * (1.0 - smoothstep(0.0, uHorizonHeight, e)));
    fragColor = vec4(c, 1.0);
#endif
}
)";

}  // namespace

ViewRays ViewRays::FromViewProjection(const glm::mat4& viewProj, glm::ivec2 size) {
    // Near and far points of a perspective view keep one w across the screen, so each is an even
    // function of the pixel, and so is the ray from one to the other.
    const glm::dmat4 inverse = glm::inverse(glm::dmat4(viewProj));
    auto ray = [&](double x, double y) {
        const glm::dvec4 n = inverse * glm::dvec4(x, y, -1.0, 1.0), f = inverse * glm::dvec4(x, y, 1.0, 1.0);
        return glm::dvec3(f) / f.w - glm::dvec3(n) / n.w;
    };
    const double w = std::max(size.x, 1), h = std::max(size.y, 1);
    const glm::dvec3 corner = ray(-1.0, -1.0);
    const glm::dvec3 dx = (ray(1.0, -1.0) - corner) / w, dy = (ray(-1.0, 1.0) - corner) / h;
    // Scaled to about unit length: only the direction matters and smaller numbers keep digits.
    const double scale = 1.0 / std::max(glm::length(ray(0.0, 0.0)), 1e-9);
    return {glm::vec3(corner * scale), glm::vec3(dx * scale), glm::vec3(dy * scale)};
}

GlSkyPass::GlSkyPass() {
    for (auto& p : programs) p = std::make_unique<GlProgram>();
}

GlSkyPass::~GlSkyPass() {
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool GlSkyPass::Build(std::string& error) {
    // The variants are compiled when first drawn (a refusal falls back, see Draw).
    glGenVertexArrays(1, &vao);
    if (vao == 0) error = "the GPU refused the sky's vertex array";
    return vao != 0;
}

bool GlSkyPass::Prepare() {
    for (std::size_t i = 0; i < kVariants; ++i) {
        if (built[i] || failed[i]) continue;
        Ready(i);
        return true;
    }
    return false;
}

bool GlSkyPass::Ready(std::size_t i) {
    std::string ignored;
    return built[i] || (!failed[i] && BuildVariant(i, ignored));
}

bool GlSkyPass::BuildVariant(std::size_t i, std::string& error) {
    static constexpr const char* kDefines[kVariants] = {"", "#define ELEVATION 1\n", "#define ELEVATION 1\n#define NIGHT 1\n"};
    static constexpr const char* kNames[kVariants] = {"sky", "sky by elevation", "night sky"};
    const std::string head = std::string("#version 330 core\n") + kDefines[i];
    const std::string vertex = head + kSkyVertex, fragment = head + kSkyFragment;
    GlProgram& p = *programs[i];
    built[i] = p.Build(kNames[i], vertex.c_str(), fragment.c_str(), error);
    failed[i] = !built[i];
    if (!built[i]) return false;
    uniforms[i] = {p.Uniform("uTop"),        p.Uniform("uMiddle"),     p.Uniform("uBottom"),        p.Uniform("uUseMiddle"),
                   p.Uniform("uRayOrigin"),  p.Uniform("uRayX"),       p.Uniform("uRayY"),          p.Uniform("uHorizonFog"),
                   p.Uniform("uHorizonHeight"), p.Uniform("uStars"),   p.Uniform("uMoon"),          p.Uniform("uMoonEdge"),
                   p.Uniform("uMoonColor")};
    return true;
}

void GlSkyPass::Draw(const RenderSettings& settings, const ViewRays& rays) {
    const SkyGradient sky = settings.CurrentSky();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const bool night = settings.skyByElevation && (settings.stars > 0.0f || settings.moonSize > 0.0f);
    std::size_t variant = !settings.skyByElevation ? 0 : night ? 2 : 1;
    if (!Ready(variant)) variant = 0;
    if (!Ready(variant)) return;
    const Uniforms& u = uniforms[variant];
    programs[variant]->Use();
    glUniform4fv(u.top, 1, glm::value_ptr(sky.top));
    glUniform4fv(u.middle, 1, glm::value_ptr(sky.middle));
    glUniform4fv(u.bottom, 1, glm::value_ptr(sky.bottom));
    glUniform1i(u.useMiddle, sky.useMiddle ? 1 : 0);
    if (settings.skyByElevation) {
        glUniform3fv(u.rayOrigin, 1, glm::value_ptr(rays.origin));
        glUniform3fv(u.rayX, 1, glm::value_ptr(rays.perPixelX));
        glUniform3fv(u.rayY, 1, glm::value_ptr(rays.perPixelY));
        const float fogAmount = settings.fog ? std::clamp(settings.horizonFog, 0.0f, 1.0f) : 0.0f;
        glUniform4f(u.horizonFog, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, fogAmount);
        glUniform1f(u.horizonHeight, std::max(settings.horizonFogHeight, 1e-3f));
        glUniform1f(u.stars, std::max(settings.stars, 0.0f));
        const float length = glm::length(settings.moonDirection);
        const bool moon = settings.moonSize > 0.0f && length > 0.0f;
        const glm::vec3 toMoon = moon ? -settings.moonDirection / length : glm::vec3(0, 1, 0);
        const float cosine = moon ? std::cos(std::min(settings.moonSize, 1.0f)) : 1.0f;
        glUniform4f(u.moon, toMoon.x, toMoon.y, toMoon.z, cosine);
        glUniform1f(u.moonEdge, (1.0f - cosine) * 0.15f);
        glUniform3f(u.moonColor, settings.moonColor.r, settings.moonColor.g, settings.moonColor.b);
    }
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace pindrow
