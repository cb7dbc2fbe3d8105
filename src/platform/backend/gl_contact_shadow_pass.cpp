// Contact shadows: fitting the square to the view, the casters' discs, and the matrix that takes
// the lit shader from the camera's clip space to the disc map.
#include "platform/backend/gl_contact_shadow_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/gl_program.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace pindrow {

namespace {

// One disc per instance (x, y its centre in the map's texture coordinates, z its radius there, w
// the caster's lowest point in the map's height units), as a quad of four strip corners that
// reaches uMargin (in texture coordinates) past the disc. vCorner is 1 at the disc's rim.
const char* kDiscVertex = R"(#version 330 core
layout(location = 0) in vec4 aBlob;
uniform float uMargin;
out vec2 vCorner;
out float vHeight;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    float reach = aBlob.z + uMargin;
    vCorner = corner * (reach / aBlob.z);
    vHeight = aBlob.w;
    gl_Position = vec4((aBlob.xy + corner * reach) * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Dark over the caster's footprint, easing out to nothing at the disc's rim. The margin beyond it
// still writes the caster's height, so the map's filtered height is the caster's wherever its disc
// shows, up to the disc's last texel.
const char* kDiscFragment = R"(#version 330 core
in vec2 vCorner;
in float vHeight;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.3, 1.0, length(vCorner));
    fragColor = vec4(vHeight, vHeight, vHeight, a);
}
)";

// A disc reaches well past its caster's footprint, so a caster standing on the ground shows it.
constexpr float kSpread = 1.6f;

}  // namespace

GlContactShadowPass::GlContactShadowPass() : program(std::make_unique<GlProgram>()) { instances.reserve(512); }

GlContactShadowPass::~GlContactShadowPass() {
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (texture) glDeleteTextures(1, &texture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
}

bool GlContactShadowPass::Build(std::string& error) {
    if (!program->Build("contact shadow", kDiscVertex, kDiscFragment, error)) return false;
    program->Use();
    glUniform1f(program->Uniform("uMargin"), 2.0f / static_cast<float>(kSide));
    glUseProgram(0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Nothing drawn yet: no disc anywhere.
    if (complete) {
        glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glVertexAttribDivisor(0, 1);
    glBindVertexArray(0);
    if (!complete || glGetError() != GL_NO_ERROR) {
        error = "the GPU refused to create the contact shadows' resources";
        return false;
    }
    built = true;
    return true;
}

bool GlContactShadowPass::Fit(bool on, const RenderSettings& settings, const Camera& camera, float aspect) {
    active = on && built && settings.shadowDistance > 0.0f;
    if (!active) return false;
    // The stretch of the camera's view from its near plane to `shadowDistance`, as its corners.
    const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    const float nearDepth = camera.nearClipPlane, farDepth = std::max(camera.farClipPlane, nearDepth + 1e-3f);
    const float t = std::clamp((settings.shadowDistance - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
    glm::vec3 low(1e30f), high(-1e30f);
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f), f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 a = glm::vec3(n) / n.w, b = glm::mix(a, glm::vec3(f) / f.w, t);
            low = glm::min(low, glm::min(a, b));
            high = glm::max(high, glm::max(a, b));
        }
    }
    // Rounded up so the square keeps its size while the camera turns, and moved in whole texels
    // only, so the discs' edges do not crawl.
    size = std::ceil((std::max(high.x - low.x, high.z - low.z) + 2.0f) / 4.0f) * 4.0f;
    const float texel = size / static_cast<float>(kSide);
    const glm::vec2 centre = (glm::vec2(low.x, low.z) + glm::vec2(high.x, high.z)) * 0.5f;
    origin = glm::floor((centre - 0.5f * size) / texel) * texel;
    return true;
}

bool GlContactShadowPass::MakeBlob(glm::vec3 centre, glm::vec3 extents, Blob& out) const {
    const float radius = std::max(extents.x, extents.z) * kSpread + 0.1f;
    if (!active || radius > kMaxRadius * kSpread) return false;
    const glm::vec2 ground(centre.x, centre.z);
    if (glm::any(glm::lessThan(ground + radius, origin)) || glm::any(glm::greaterThan(ground - radius, origin + size))) return false;
    out = {ground, radius, centre.y - extents.y};
    return true;
}

void GlContactShadowPass::Draw(const std::vector<Blob>& blobs, glm::ivec2 screen) {
    instances.clear();
    // The heights start a little under the lowest caster, in whole units so they hold still.
    float lowest = 1e30f;
    for (const Blob& b : blobs) lowest = std::min(lowest, b.bottom);
    base = blobs.empty() ? 0.0f : std::floor(lowest) - 1.0f;
    for (const Blob& b : blobs) {
        const glm::vec2 uv = (b.centre - origin) / size;
        instances.push_back({uv, b.radius / size, std::clamp((b.bottom - base) / kHeightRange, 0.0f, 1.0f)});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kSide, kSide);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!instances.empty()) {
        const std::size_t bytes = instances.size() * sizeof(glm::vec4);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        if (bytes > instanceCapacity) {
            instanceCapacity = std::max(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
        // The outermost texels stay clear, so points past the square read no disc.
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 1, kSide - 2, kSide - 2);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendEquationSeparate(GL_MIN, GL_MAX);
        program->Use();
        glBindVertexArray(vao);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
        glBindVertexArray(0);
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
}

glm::mat4 GlContactShadowPass::ClipToMap(const glm::mat4& viewProj) const {
    glm::dmat4 toMap(0.0);
    const double s = static_cast<double>(size), r = static_cast<double>(kHeightRange);
    toMap[0][0] = 1.0 / s;  // x → u
    toMap[2][1] = 1.0 / s;  // z → v
    toMap[1][2] = 1.0 / r;  // y → height
    toMap[3] = glm::dvec4(-origin.x / s, -origin.y / s, -static_cast<double>(base) / r, 1.0);
    // In double: the inverse of a perspective with a distant far plane loses digits in float.
    return glm::mat4(toMap * glm::inverse(glm::dmat4(viewProj)));
}

}  // namespace pindrow
