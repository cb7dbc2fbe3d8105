// Contact shadows: sorting the meshes into casters and receivers, merging a caster's parts,
// laying each disc on the surface under it, and drawing the discs.
#include "platform/backend/gl_contact_shadow_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl_program.h"
#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace pindrow {

namespace {

// One disc per instance: a quad of four strip corners around its centre on the surface, fogged
// as the surface is (linear in view depth; uFog.z 1 with fog on).
const char* kDiscVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentreRadius;
layout(location = 1) in vec4 aTangentStrength;
layout(location = 2) in vec4 aBitangent;
uniform mat4 uViewProj;
uniform vec3 uFog;
out vec2 vCorner;
out float vStrength;
void main() {
    vCorner = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    vec3 p = aCentreRadius.xyz + (aTangentStrength.xyz * vCorner.x + aBitangent.xyz * vCorner.y) * aCentreRadius.w;
    gl_Position = uViewProj * vec4(p, 1.0);
    float w = gl_Position.w;
    float f = uFog.y > uFog.x ? clamp((w - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : (w >= uFog.x ? 1.0 : 0.0);
    vStrength = aTangentStrength.w * (1.0 - f * uFog.z);
}
)";

// Dark over the caster's footprint, easing out to nothing at the rim; the colour under it is
// multiplied by one minus this.
const char* kDiscFragment = R"(#version 330 core
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - smoothstep(0.3, 1.0, length(vCorner))));
}
)";

// A disc reaches well past its caster's footprint, so a caster standing on the ground shows it.
constexpr float kSpread = 1.6f;
// Merged discs grow no wider than this (a row of touching pickups keeps discs of its own).
constexpr float kMaxMerged = 2.0f * GlContactShadowPass::kMaxRadius;

// The smallest circle holding both circles.
void Enclose(glm::vec2& c1, float& r1, glm::vec2 c2, float r2) {
    const float d = glm::distance(c1, c2);
    if (d + r2 <= r1) return;
    if (d + r1 <= r2) {
        c1 = c2;
        r1 = r2;
        return;
    }
    const float r = 0.5f * (d + r1 + r2);
    c1 += (c2 - c1) / d * (r - r1);
    r1 = r;
}

}  // namespace

GlContactShadowPass::GlContactShadowPass() : program(std::make_unique<GlProgram>()) {
    casters.reserve(512);
    receivers.reserve(1024);
    discs.reserve(512);
}

GlContactShadowPass::~GlContactShadowPass() {
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool GlContactShadowPass::Build(std::string& error) {
    if (!program->Build("contact shadow", kDiscVertex, kDiscFragment, error)) return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint slot = 0; slot < 3; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(Disc), reinterpret_cast<void*>(slot * sizeof(glm::vec4)));
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GPU refused to create the contact shadows' buffers";
        return false;
    }
    built = true;
    return true;
}

bool GlContactShadowPass::Begin(bool on, const RenderSettings& settings, const Camera& camera, float aspect) {
    casters.clear();
    receivers.clear();
    active = on && built && settings.shadowDistance > 0.0f;
    if (!active) return false;
    // The ground under the camera's view from its near plane to `shadowDistance`.
    const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    const float nearDepth = camera.nearClipPlane, farDepth = std::max(camera.farClipPlane, nearDepth + 1e-3f);
    const float t = std::clamp((settings.shadowDistance - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
    low = glm::vec2(1e30f);
    high = glm::vec2(-1e30f);
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f), f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 a = glm::vec3(n) / n.w, b = glm::mix(a, glm::vec3(f) / f.w, t);
            low = glm::min(low, glm::min(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)));
            high = glm::max(high, glm::max(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)));
        }
    }
    return true;
}

bool GlContactShadowPass::InSquare(glm::vec2 centre, float radius) const {
    return glm::all(glm::greaterThanEqual(centre + radius, low)) && glm::all(glm::lessThanEqual(centre - radius, high));
}

void GlContactShadowPass::Add(const glm::mat4& world, const Bounds& bounds, glm::vec3 centre, glm::vec3 extents, bool casts) {
    if (!active) return;
    const float footprint = std::max(extents.x, extents.z);
    const glm::vec2 ground(centre.x, centre.z);
    if (footprint <= kMaxRadius) {
        if (!casts) return;
        const float radius = footprint * kSpread + 0.1f;
        if (InSquare(ground, radius)) casters.push_back({ground, radius, centre.y - extents.y});
        return;
    }
    if (InSquare(ground, std::max(extents.x, extents.z))) receivers.push_back({glm::inverse(world), bounds.min, bounds.max, world});
}

int GlContactShadowPass::Draw(const glm::mat4& viewProj, const RenderSettings& settings) {
    discs.clear();
    if (!active || casters.empty()) return 0;
    // A caster's parts (or things standing close together) share one disc, so overlapping discs
    // do not darken each other.
    std::size_t merged = 0;
    for (const Caster& c : casters) {
        bool joined = false;
        for (std::size_t i = 0; i < merged && !joined; ++i) {
            Caster& m = casters[i];
            if (glm::distance(m.centre, c.centre) >= std::max(m.radius, c.radius)) continue;
            glm::vec2 centre = m.centre;
            float radius = m.radius;
            Enclose(centre, radius, c.centre, c.radius);
            if (radius > kMaxMerged) continue;
            m = {centre, radius, std::min(m.bottom, c.bottom)};
            joined = true;
        }
        if (!joined) casters[merged++] = c;
    }
    const float strength = std::clamp(settings.shadowStrength, 0.0f, 1.0f);
    for (std::size_t i = 0; i < merged; ++i) {
        const Caster& c = casters[i];
        // The highest top face under the caster's centre that is not above its lowest point.
        float best = -1e30f;
        glm::vec3 normal(0.0f, 1.0f, 0.0f);
        for (const Receiver& r : receivers) {
            const glm::vec3 local = glm::vec3(r.toLocal * glm::vec4(c.centre.x, c.bottom, c.centre.y, 1.0f));
            if (local.x < r.min.x || local.x > r.max.x || local.z < r.min.z || local.z > r.max.z) continue;
            const glm::vec3 n = glm::normalize(glm::vec3(r.toLocal[0][1], r.toLocal[1][1], r.toLocal[2][1]));
            if (n.y < 0.5f) continue;  // the box's top does not face up
            const glm::vec3 top = glm::vec3(r.world * glm::vec4(local.x, r.max.y, local.z, 1.0f));
            const float h = top.y - (n.x * (c.centre.x - top.x) + n.z * (c.centre.y - top.z)) / n.y;
            if (h > c.bottom + kContactTolerance || h <= best) continue;
            best = h;
            normal = n;
        }
        if (best < -1e29f) continue;  // over nothing (water, a gap)
        const float fade = 1.0f - std::clamp((c.bottom - best) / kReach, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        const glm::vec3 tangent = glm::normalize(glm::cross(normal, glm::vec3(0.0f, 0.0f, 1.0f)));
        const glm::vec3 bitangent = glm::cross(tangent, normal);
        discs.push_back({glm::vec4(c.centre.x, best, c.centre.y, c.radius), glm::vec4(tangent, strength * fade), glm::vec4(bitangent, 0.0f)});
    }
    if (discs.empty()) return 0;

    const std::size_t bytes = discs.size() * sizeof(Disc);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), discs.data());
    program->Use();
    glUniformMatrix4fv(program->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(program->Uniform("uFog"), settings.fogStartDistance, settings.fogEndDistance, settings.fog ? 1.0f : 0.0f);
    // Over the surface, never hiding what stands in front of it, and writing no depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(discs.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    return static_cast<int>(discs.size());
}

}  // namespace pindrow
