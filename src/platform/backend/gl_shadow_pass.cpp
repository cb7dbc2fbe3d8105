// The sun's shadow map: fitting its box to the view, drawing the casters' depth, and the matrix
// that takes the lit shader from the camera's clip space into the map.
#include "platform/backend/gl_shadow_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/gl_mesh_cache.h"
#include "platform/backend/gl_program.h"
#include "platform/render/camera.h"

namespace pindrow {

namespace {

// Depth only: the fragment stage writes nothing but the depth the rasterizer gives it.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aToClip;
void main() {
    gl_Position = aToClip * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {
}
)";

// Casters behind the visible stretch (toward the sun) that can still throw a shadow into it.
constexpr float kCasterReach = 40.0f;

}  // namespace

GlShadowPass::GlShadowPass() : program(std::make_unique<GlProgram>()) {}

GlShadowPass::~GlShadowPass() {
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (depthTexture) glDeleteTextures(1, &depthTexture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
}

bool GlShadowPass::Build(std::string& error) {
    // The depth shader is compiled when the map is first wanted.
    glGenBuffers(1, &instanceVbo);
    glGenFramebuffers(1, &framebuffer);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GPU refused to create the shadow map's resources";
        return false;
    }
    return true;
}

bool GlShadowPass::Prepare() {
    if (programBuilt || programFailed) return false;
    std::string ignored;
    programBuilt = program->Build("shadow depth", kDepthVertex, kDepthFragment, ignored);
    programFailed = !programBuilt;
    return true;
}

int GlShadowPass::Resolution() const {
    switch (quality) {
        case ShadowQuality::High: return 1024;
        case ShadowQuality::Low: return 512;
        case ShadowQuality::Contact:
        case ShadowQuality::Off: break;
    }
    return 0;
}

bool GlShadowPass::MakeTarget(int wanted) {
    if (wanted == side) return true;
    if (depthTexture) glDeleteTextures(1, &depthTexture);
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, wanted, wanted, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    side = complete ? wanted : 0;
    drawnSide = 0;  // the new texture holds no map yet
    return complete;
}

bool GlShadowPass::Fit(ShadowQuality wanted, const RenderSettings& settings, const Camera& camera, float aspect, glm::vec3 sunDirection) {
    quality = settings.shadowDistance > 0.0f && glm::length(sunDirection) > 0.0f ? wanted : ShadowQuality::Off;
    if (quality == ShadowQuality::Contact) quality = ShadowQuality::Off;
    if (quality == ShadowQuality::Off) return false;
    Prepare();
    if (!programBuilt || !MakeTarget(Resolution())) {
        quality = ShadowQuality::Off;
        return false;
    }
    // The corners of the camera's view from its near plane to `shadowDistance`: each edge of the
    // view runs straight from a near corner to a far one, and view depth grows evenly along it.
    const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    const float nearDepth = camera.nearClipPlane, farDepth = std::max(camera.farClipPlane, nearDepth + 1e-3f);
    const float t = std::clamp((settings.shadowDistance - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
    std::array<glm::vec3, 8> corners;
    int k = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f), f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 a = glm::vec3(n) / n.w, b = glm::vec3(f) / f.w;
            corners[static_cast<std::size_t>(k++)] = a;
            corners[static_cast<std::size_t>(k++)] = glm::mix(a, b, t);
        }
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c * 0.125f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
    // Rounded up so the box keeps its size while the camera turns, which keeps texels steady.
    radius = std::ceil(radius + 0.5f);

    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), dir, up);
    // The centre moves across the sun's view in whole texels only, so edges do not crawl.
    const float texel = 2.0f * radius / static_cast<float>(side);
    glm::vec3 lightCentre = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), -lightCentre) * rotation;
    // The sun's view looks down −z: the box reaches toward the sun for casters out of sight.
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, -radius - kCasterReach, radius);
    lightViewProj = projection * view;
    depthBias = kDepthBias / (2.0f * radius + kCasterReach);
    volume = Frustum::FromViewProjection(lightViewProj);
    return true;
}

int64_t GlShadowPass::Draw(GlMeshCache& meshes, std::vector<Caster>& casters, glm::ivec2 screen) {
    int64_t triangles = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, side, side);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // One instanced draw per mesh; both faces, pushed back a little against self-shadowing.
    std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return std::less<const Mesh*>()(a.mesh, b.mesh); });
    instances.clear();
    for (const Caster& c : casters) instances.push_back(lightViewProj * *c.world);
    const std::size_t bytes = instances.size() * sizeof(glm::mat4);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());

    program->Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (std::size_t i = 0; i < casters.size();) {
        std::size_t j = i;
        while (j < casters.size() && casters[j].mesh == casters[i].mesh) ++j;
        meshes.BindPrepared(*casters[i].mesh);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint c = 0; c < 4; ++c) {
            const GLuint slot = GlMeshCache::kModel + c;
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<void*>(i * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
            glVertexAttribDivisor(slot, 1);
        }
        // The lit inputs this shader does not read stay off, so nothing fetches past their rows.
        for (GLuint slot = GlMeshCache::kNormalMatrix; slot <= GlMeshCache::kFlags; ++slot) glDisableVertexAttribArray(slot);
        glDrawElementsInstanced(GL_TRIANGLES, casters[i].indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        triangles += static_cast<int64_t>(casters[i].indexCount / 3) * static_cast<int64_t>(j - i);
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawnViewProj = lightViewProj;
    drawnDepthBias = depthBias;
    drawnSide = side;
    glViewport(0, 0, screen.x, screen.y);
    return triangles;
}

glm::mat4 GlShadowPass::ClipToShadow(const glm::mat4& viewProj) const {
    // In double: the inverse of a perspective with a distant far plane loses digits in float.
    const glm::dmat4 bias = glm::translate(glm::dmat4(1.0), glm::dvec3(0.5)) * glm::scale(glm::dmat4(1.0), glm::dvec3(0.5));
    return glm::mat4(bias * glm::dmat4(drawnViewProj) * glm::inverse(glm::dmat4(viewProj)));
}

}  // namespace pindrow
