// Open water: a grid under the camera, three travelling waves in the vertex shader, ripples,
// horizon reflection, sun glint and fog in the fragment shader.
#include "platform/backend/gl_water_surface_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl_program.h"
#include "platform/core/transform.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"

namespace pindrow {

namespace {

// Cells per side of the grid; a cell's side grows with the square of its distance from the middle.
constexpr int kCells = 64;

// Waves of deep water: three directions and lengths, each running at the speed its length gives
// (angular frequency sqrt(g k)), fading out past twenty of the longest wave.
const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec2 aGrid;
uniform vec3 uCentre;
uniform float uExtent;
uniform mat4 uViewProj;
uniform vec3 uWave;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vCrestDepth;
void main() {
    vec2 g = aGrid * abs(aGrid) * uExtent;
    vec2 p = uCentre.xz + g;
    float amplitude = uWave.x * 0.5 * (1.0 - smoothstep(uWave.y * 4.0, uWave.y * 20.0, length(g)));
    float k = 6.2831853 / max(uWave.y, 0.01);
    vec3 ks = vec3(k, k * 1.73, k * 2.9);
    vec3 as = vec3(0.5, 0.3, 0.2) * amplitude;
    vec2 d1 = vec2(0.96, 0.28), d2 = vec2(-0.37, 0.93), d3 = vec2(0.71, -0.71);
    vec3 phase = ks * vec3(dot(d1, p), dot(d2, p), dot(d3, p)) - sqrt(9.8 * ks) * uWave.z * uTime;
    vec3 s = sin(phase), c = cos(phase) * as * ks;
    float h = dot(as, s);
    vec2 slope = d1 * c.x + d2 * c.y + d3 * c.z;
    vWorld = vec3(p.x, uCentre.y + h, p.y);
    vNormal = normalize(vec3(-slope.x, 1.0, -slope.y));
    gl_Position = uViewProj * vec4(vWorld, 1.0);
    vCrestDepth = vec2(amplitude > 0.0 ? h / amplitude * 0.5 + 0.5 : 0.5, gl_Position.w);
}
)";

// The view depth in vCrestDepth.y drives two effects: ripples fade out between 15 and 70 units,
// and fog mixes in across its range, or switches on at the start distance when the range is empty
// or reversed. Reflection grows with the fourth power of the grazing term: a facing of 0.5 gives
// 0.5, then 0.25, then 0.0625. The sun direction is the way light travels, so subtracting it from
// the view vector gives the half vector for the glint. Fog goes last so that it also covers
// reflection and glint.
const char* kWaterFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vCrestDepth;
uniform vec3 uEye;
uniform vec3 uDeep;
uniform vec3 uCrest;
uniform vec4 uReflect;
uniform vec3 uSunDirection;
uniform vec4 uSun;
uniform vec2 uFogRange;
uniform vec4 uFogColor;
uniform int uRipples;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float depth = vCrestDepth.y;
    if (uRipples == 1) {
        vec2 p = vWorld.xz;
        vec2 r = vec2(sin(p.x * 1.7 + p.y * 0.6 + uTime * 2.1) + sin(p.x * 0.9 - p.y * 2.3 - uTime * 1.6),
                      sin(p.y * 1.9 - p.x * 0.4 + uTime * 1.8) + sin(p.y * 1.1 + p.x * 2.7 + uTime * 1.3));
        n = normalize(n + vec3(r.x, 0.0, r.y) * (0.07 * (1.0 - smoothstep(15.0, 70.0, depth))));
    }
    vec3 v = normalize(uEye - vWorld);
    float grazing = 1.0 - max(dot(n, v), 0.0);
    grazing *= grazing;
    float fresnel = grazing * grazing;
    vec3 c = mix(uDeep, uCrest, clamp(vCrestDepth.x, 0.0, 1.0) * 0.7);
    c = mix(c, uReflect.rgb, clamp(fresnel * uReflect.a, 0.0, 1.0));
    vec3 h = normalize(v - uSunDirection);
    // The glint's falloff, the facing to the 128th power by squaring (a power function costs a
    // software rasterizer an exponential and a logarithm per pixel).
    float g = max(dot(n, h), 0.0);
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    c += uSun.rgb * uSun.a * g;
    if (uFogColor.a > 0.5) {
        float f = uFogRange.y > uFogRange.x ? clamp((depth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0)
                                            : (depth >= uFogRange.x ? 1.0 : 0.0);
        c = mix(c, uFogColor.rgb, f);
    }
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace

// Buffer names and the index count stay zero until Build succeeds, so Build has to come before the
// first Draw.
GlWaterSurfacePass::GlWaterSurfacePass() : program(std::make_unique<GlProgram>()) {}

// Needs the GL context still current. The tests skip buffers that were never made, as when the
// shader failed to build.
GlWaterSurfacePass::~GlWaterSurfacePass() {
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

// The shader is built first, so a refusal returns before any buffer exists. Run it once, before
// drawing.
bool GlWaterSurfacePass::Build(std::string& error) {
    if (!program->Build("water surface", kWaterVertex, kWaterFragment, error)) return false;
    std::vector<glm::vec2> grid;
    std::vector<uint32_t> indices;
    grid.reserve(static_cast<std::size_t>((kCells + 1) * (kCells + 1)));
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            // Maps 0..64 to -1..1, so x = 32 lands on 0. The vertex shader squares this and keeps
            // the sign: x = 48 gives 0.5 and lands at a quarter of the extent, which packs the
            // vertices near the middle.
            grid.emplace_back(static_cast<float>(x) / kCells * 2.0f - 1.0f, static_cast<float>(z) / kCells * 2.0f - 1.0f);
        }
    }
    // Clockwise from above, which the mirrored view shows as front faces (culling is off anyway).
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // Corners of one cell: a and b on this row, c and d on the next, 65 vertices further
            // on. The first cell has 0, 1, 65 and 66, giving triangles 0, 65, 1 and 1, 65, 66,
            // which share the diagonal from b to c.
            const auto a = static_cast<uint32_t>(z * (kCells + 1) + x), b = a + 1, c = a + kCells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    // Six indices for each of 64 by 64 cells, 24576 in all. Draw relies on this count and on the
    // indices being 32-bit.
    indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    // Bound before the rest because the vertex array records the index buffer binding and the
    // attribute layout; Draw then binds only this object.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(glm::vec2)), grid.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    // Unbound so that a later index buffer binding elsewhere cannot replace the one recorded here.
    glBindVertexArray(0);
    // GL reports a failed allocation only through its error flag. The names already made stay in
    // the members, and the destructor deletes them.
    if (glGetError() != GL_NO_ERROR) {
        error = "the GPU refused to create the water surface's buffers";
        return false;
    }
    return true;
}

int64_t GlWaterSurfacePass::Draw(const WaterSurface& water, glm::vec3 eye, const glm::mat4& viewProj, const RenderSettings& settings,
                                 glm::vec3 sunDirection, glm::vec3 sunColor, float seconds, bool ripples) {
    const glm::vec3 level = water.GetTransform().Position();
    const float extent = std::max(water.extent, 1.0f);
    // The smallest cell's side: the grid moves in whole steps of it.
    const float step = std::max(extent * 4.0f / (kCells * kCells), 0.25f);
    // With an extent of 512 the step is 0.5, so an eye at x = 10.3 puts the centre at 10.0. Floor
    // keeps the steps even across zero: -0.2 goes to -0.5. The shader takes wave phase from world
    // positions, so moving the grid changes where waves are sampled, not where they are.
    const glm::vec3 centre(std::floor(eye.x / step) * step, level.y, std::floor(eye.z / step) * step);
    GlProgram& p = *program;
    // Uniform calls act on the program in use, so this comes before them.
    p.Use();
    glUniform3fv(p.Uniform("uCentre"), 1, glm::value_ptr(centre));
    glUniform1f(p.Uniform("uExtent"), extent);
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    // A negative height becomes flat water, and the minimum length keeps the wave number finite.
    // Speed is not clamped: zero freezes the waves and a negative value runs them backwards.
    glUniform3f(p.Uniform("uWave"), std::max(water.waveHeight, 0.0f), std::max(water.waveLength, 0.1f), water.waveSpeed);
    glUniform1f(p.Uniform("uTime"), seconds);
    glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(p.Uniform("uDeep"), 1, glm::value_ptr(glm::vec3(water.deepColor)));
    glUniform3fv(p.Uniform("uCrest"), 1, glm::value_ptr(glm::vec3(water.crestColor)));
    const Color r = water.reflectionColor;
    // The fourth component carries the reflection strength; the reflection colour's own alpha is
    // not used.
    glUniform4f(p.Uniform("uReflect"), r.r, r.g, r.b, water.reflection);
    glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform4f(p.Uniform("uSun"), sunColor.r, sunColor.g, sunColor.b, water.glint);
    glUniform2f(p.Uniform("uFogRange"), settings.fogStartDistance, settings.fogEndDistance);
    // Alpha serves as the fog switch, which the fragment shader tests against 0.5.
    glUniform4f(p.Uniform("uFogColor"), settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, settings.fog ? 1.0f : 0.0f);
    glUniform1i(p.Uniform("uRipples"), ripples ? 1 : 0);
    // Sets the depth, culling and blend state it depends on, whatever was drawn before, and leaves
    // it set afterwards. Depth writes are on so that depth-tested drawing after this pass is
    // hidden behind the water.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Counts triangles submitted, 8192 for the full grid, including those outside the view.
    return indexCount / 3;
}

}  // namespace pindrow
