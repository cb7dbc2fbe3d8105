// The water jet shader and its ribbons. The stream's pattern is value noise scrolled along the
// jet in jet widths, so it flows at the same speed whatever the jet's length or thickness.
#include "platform/backend/gl_water_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl_program.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace pindrow {

namespace {

// The ids are computed at compile time, so reading a material each frame builds no name strings.
// Start point and distance together mark a material as a jet. Scale is the jet's full width,
// distance the length the shader keeps, and dissolve the noise threshold below which water
// vanishes.
constexpr int32_t kScale = Material::PropertyId("_Scale");
constexpr int32_t kStartPoint = Material::PropertyId("_StartPoint");
constexpr int32_t kEndPoint = Material::PropertyId("_EndPoint");
constexpr int32_t kDistance = Material::PropertyId("_Distance");
constexpr int32_t kDissolve = Material::PropertyId("_Dissolve");

// Positions arrive already in world space, so there is no model matrix. The view looks down −z, so
// the negated z gives a depth that grows away from the camera, which the fog needs. The three
// locations must match the attributes set up in Build.
const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aFlow;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uViewProj;
out vec2 vFlow;
out vec4 vColor;
out float vDepth;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vDepth = -(uView * vec4(aPosition, 1.0)).z;
    vFlow = aFlow;
    vColor = aColor;
}
)";

// vFlow.x runs from −1 to 1 across the ribbon and vFlow.y is the distance from the start point in
// world units. With uScale 0.5 and uDistance 6, a point 3 along is 6 widths down the jet, and the
// foam of the impact begins at 5.25. The flow term, a × 2 − time × 12, moves 6 widths a second,
// here 3 units. A uDissolve of 0 removes nothing, as the noise is never negative.
const char* kWaterFragment = R"(#version 330 core
in vec2 vFlow;
in vec4 vColor;
in float vDepth;
uniform vec4 uBaseColor;
uniform float uScale;
uniform float uDistance;
uniform float uDissolve;
uniform float uTime;
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    float along = vFlow.y;
    // The row's last particle reaches past the jet's end and its first behind the nozzle.
    if (along < 0.0 || along > uDistance) discard;
    float width = max(uScale, 1e-4);
    float a = along / width;  // jet widths from the nozzle
    // The stream's rim wobbles with waves that travel down the jet.
    float wobble = 0.12 * sin(a * 2.3 - uTime * 14.0) + 0.2 * (Noise(vec2(a * 1.5 - uTime * 9.0, 3.1)) - 0.5);
    float r = abs(vFlow.x + wobble);
    float body = 1.0 - smoothstep(0.55, 1.0, r);
    if (body <= 0.0) discard;
    float flow = Noise(vec2(a * 2.0 - uTime * 12.0, vFlow.x * 3.0));
    float streak = Noise(vec2(a * 6.0 - uTime * 20.0, vFlow.x * 7.0 + 5.0));
    float foam = smoothstep(0.62, 0.9, streak * 0.6 + flow * 0.4 + r * 0.3);
    // White water where the jet breaks on what it hits.
    foam = max(foam, smoothstep(uDistance - 1.5 * width, uDistance, along) * flow);
    // Dissolving: noise below the rising threshold is gone, with a rim of foam at the edge.
    float edge = Noise(vec2(a * 3.0, vFlow.x * 4.0 + 11.0)) - uDissolve;
    if (edge < 0.0) discard;
    if (uDissolve > 0.0) foam = max(foam, 1.0 - smoothstep(0.0, 0.12, edge));
    vec4 water = uBaseColor * vColor;
    // A glint runs along the upper side of the stream, where it faces the sky.
    float glint = (1.0 - smoothstep(0.0, 0.3, abs(vFlow.x + 0.35))) * (0.6 + 0.4 * flow);
    vec3 rgb = mix(water.rgb * (0.75 + 0.35 * flow) + 0.25 * glint, vec3(1.0), foam * 0.85);
    float alpha = water.a * body * (0.55 + 0.45 * foam);
    if (uFog == 1) {
        float f = uFogRange.y > uFogRange.x ? clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, alpha);
}
)";

}  // namespace

GlWaterPass::GlWaterPass() : program(std::make_unique<GlProgram>()) {}

GlWaterPass::~GlWaterPass() {
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

// Tests that the properties are present, not their values: a jet whose distance is 0 still counts
// as water here and is turned down by AppendJet.
bool GlWaterPass::IsWaterMaterial(const Material& material) {
    return material.HasProperty(kDistance) && material.HasProperty(kStartPoint);
}

bool GlWaterPass::Build(std::string& error) {
    // The shader is compiled when the first jet is drawn: most frames have none.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer must
    // be bound before the attributes are described. Draw can then refill the same buffer without
    // describing them again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, flow)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GPU refused the water jet's buffers";
        return false;
    }
    return true;
}

// True means a compile was tried now, not that it worked, so callers check programBuilt.
// Remembering a refusal keeps the shader from being compiled, and the warning from being logged,
// again for each frame with a jet.
bool GlWaterPass::Prepare(Log& log) {
    if (programBuilt || programFailed) return false;
    std::string error;
    programBuilt = program->Build("water", kWaterVertex, kWaterFragment, error);
    programFailed = !programBuilt;
    if (programFailed) log.Warning("renderer: " + error + "; water jets are not drawn");
    return true;
}

// Turns each particle into a flat ribbon of six world-space vertices lying along the jet and
// turned about it toward the eye. False means nothing was appended, so Draw makes no batch for the
// system.
bool GlWaterPass::AppendJet(const ParticleSystem& system, const Material& material, glm::vec3 eye) {
    const float distance = material.GetFloat(kDistance);
    // Written as a negated comparison so that NaN is turned down along with zero and negative
    // values; the width and length checks below do the same.
    if (!(distance > 0.0f)) return false;
    const glm::vec3 start = glm::vec3(material.GetVector(kStartPoint));
    const glm::vec3 end = glm::vec3(material.GetVector(kEndPoint));
    const glm::mat4 toWorld = system.SimulationToWorld();
    const glm::vec3 axisZ = glm::vec3(toWorld[2]);
    // The jet runs from its start point to its end point; the system's z axis when they meet.
    glm::vec3 along = end - start;
    if (glm::length(along) < 1e-6f) along = axisZ;
    if (glm::length(along) < 1e-6f) return false;
    along = glm::normalize(along);
    const float halfWidth = 0.5f * std::max(material.GetFloat(kScale), 0.0f);
    if (!(halfWidth > 0.0f)) return false;
    const std::size_t before = vertices.size();
    for (const Particle& p : system.Particles()) {
        const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        // The z axis carries the system's scale: an axis of length 2 and a particle size of 3 give
        // a ribbon 6 long, so a half length of 3.
        const float halfLength = 0.5f * glm::length(axisZ) * system.ParticleSize(p).z;
        if (!(halfLength > 0.0f)) continue;
        // The cross product is perpendicular to both the jet and the line to the eye, which shows
        // the ribbon at its full width from wherever the camera stands.
        glm::vec3 side = glm::cross(along, eye - centre);
        if (glm::length(side) < 1e-6f) continue;  // seen end-on: a ribbon has no width
        side = glm::normalize(side) * halfWidth;
        const glm::vec3 back = centre - along * halfLength;
        const glm::vec3 front = centre + along * halfLength;
        // Measured from the jet's start rather than the particle's, so the pattern runs on
        // unbroken where ribbons overlap. A centre 1 along with a half length of 3 spans −2 to 4;
        // with a distance of 3 the shader keeps 0 to 3.
        const float v0 = glm::dot(back - start, along);
        const float v1 = glm::dot(front - start, along);
        const glm::vec4 color = ToColor(system.ParticleColor(p));
        const Vertex a{back - side, {-1.0f, v0}, color}, b{back + side, {1.0f, v0}, color};
        const Vertex c{front + side, {1.0f, v1}, color}, d{front - side, {-1.0f, v1}, color};
        // Two triangles sharing the diagonal from a to c. Their winding does not matter, because
        // Draw turns face culling off.
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
    return vertices.size() > before;
}

// Gathers all jets into one vertex list before touching GL, so a frame without jets costs only the
// walk. Null settings mean no fog. Returns the number of jets drawn.
int GlWaterPass::Draw(Scene& scene, const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
                      const RenderSettings* settings, float seconds) {
    // Clearing keeps the vectors' storage, so later frames reuse it.
    vertices.clear();
    batches.clear();
    const glm::vec3 eye = camera.GetTransform().Position();
    // Walked here rather than through FindObjectsOfType, whose fresh list would allocate every frame.
    for (const auto& object : scene.Objects()) {
        if (!object || !object->ActiveInHierarchy()) continue;
        const auto* renderer = object->GetComponent<MeshRenderer>();
        const Material* material = renderer && renderer->IsEnabled() ? renderer->DrawnMaterial() : nullptr;
        if (!material || !IsWaterMaterial(*material)) continue;
        const auto* system = object->GetComponent<ParticleSystem>();
        if (!system || !system->IsEnabled() || system->ParticleCount() == 0) continue;
        const std::size_t first = vertices.size();
        // A batch is a range of the shared list: a first jet of two ribbons takes vertices 0 to
        // 11, and the next starts at 12.
        if (AppendJet(*system, *material, eye)) batches.push_back({material, first, vertices.size() - first});
    }
    if (batches.empty()) return 0;
    Prepare(scene.log);
    if (!programBuilt) return 0;

    GlProgram& p = *program;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(p.Uniform("uTime"), seconds);
    const bool fog = settings && settings->fog;
    glUniform1i(p.Uniform("uFog"), fog ? 1 : 0);
    if (fog) {
        glUniform2f(p.Uniform("uFogRange"), settings->fogStartDistance, settings->fogEndDistance);
        glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(settings->fogColor)));
    }
    glEnable(GL_DEPTH_TEST);
    // Jets are still hidden by nearer meshes but write no depth, so overlapping translucent
    // ribbons do not cut each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where the colour's factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    for (const Batch& batch : batches) DrawJet(*batch.material, batch.first, batch.count);
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return static_cast<int>(batches.size());
}

// Sets only what differs between jets; Draw must already have the program in use, the vertex array
// bound and the vertices uploaded.
void GlWaterPass::DrawJet(const Material& material, std::size_t first, std::size_t count) {
    GlProgram& p = *program;
    glUniform4fv(p.Uniform("uBaseColor"), 1, glm::value_ptr(material.BaseColor()));
    glUniform1f(p.Uniform("uScale"), material.GetFloat(kScale));
    glUniform1f(p.Uniform("uDistance"), material.GetFloat(kDistance));
    glUniform1f(p.Uniform("uDissolve"), material.GetFloat(kDissolve));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace pindrow
