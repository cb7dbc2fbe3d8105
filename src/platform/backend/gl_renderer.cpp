// The frame: sky, opaque meshes, transparent meshes back to front, particles, UI, read-back,
// present. Lighting is one directional sun plus ambient; fog is linear in view depth.
#include "platform/backend/gl_renderer.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl_mesh_cache.h"
#include "platform/backend/gl_overlay_pass.h"
#include "platform/backend/gl_program.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace pindrow {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vDepth = -(uView * world).z;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in float vDepth;
uniform vec4 uBaseColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = uBaseColor * vColor;
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        rgb *= uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    }
    if (uFog == 1) {
        float f = uFogRange.y > uFogRange.x ? clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0)
                                            : (vDepth >= uFogRange.x ? 1.0 : 0.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, c.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec4 uTop;
uniform vec4 uMiddle;
uniform vec4 uBottom;
uniform int uUseMiddle;
out vec4 fragColor;
void main() {
    float t = clamp(vHeight, 0.0, 1.0);
    vec4 c = uUseMiddle == 1 ? (t < 0.5 ? mix(uBottom, uMiddle, t * 2.0) : mix(uMiddle, uTop, t * 2.0 - 1.0)) : mix(uBottom, uTop, t);
    fragColor = vec4(c.rgb, 1.0);
}
)";

}  // namespace

struct GlRenderer::Scratch {
    struct Queued {
        MeshRenderer* renderer;
        float depth;
    };
    std::vector<Queued> opaque;
    std::vector<Queued> transparent;
};

glm::vec4 CapturedFrame::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

GlRenderer::GlRenderer(SdlWindow& window)
    : window(&window),
      meshes(std::make_unique<GlMeshCache>()),
      litProgram(std::make_unique<GlProgram>()),
      skyProgram(std::make_unique<GlProgram>()),
      overlay(std::make_unique<GlOverlayPass>()),
      scratch(std::make_unique<Scratch>()) {
    if (!litProgram->Build("lit", kLitVertex, kLitFragment, error)) return;
    if (!skyProgram->Build("sky", kSkyVertex, kSkyFragment, error)) return;
    if (!overlay->Build(error)) return;
    glGenVertexArrays(1, &emptyVao);
    if (glGetError() != GL_NO_ERROR) error = "the GPU refused to create the renderer's resources";
}

GlRenderer::~GlRenderer() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

void GlRenderer::OnRender(Scene& scene) {
    const glm::ivec2 size = window->DrawableSize();
    Draw(scene, size);
    if (captureRequested) {
        capture = ReadPixels(size);
        captureRequested = false;
    }
    if (presenting) window->Present();
}

void GlRenderer::Draw(Scene& scene, glm::ivec2 size) {
    ++frame;
    stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const Camera* camera = Camera::Main(scene);
    if (camera && camera->clearFlags == CameraClear::SolidColor) {
        glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1.0f);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glm::mat4 viewProj(1.0f);
    if (camera) {
        if (camera->clearFlags == CameraClear::Sky) DrawSky(scene);
        const glm::mat4 view = camera->ViewMatrix();
        viewProj = camera->ProjectionMatrix(static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1))) * view;
        DrawMeshes(scene, view, viewProj);
        const RenderSettings* settings = scene.GetSystem<RenderSettings>();
        stats.particles = overlay->DrawParticles(scene, *camera, view, viewProj, settings);
    }
    stats.uiItems = overlay->DrawUi(scene, camera ? &viewProj : nullptr, size);
    if (frame % 300 == 0) meshes->Collect(frame, 300);
}

void GlRenderer::DrawSky(Scene& scene) {
    const RenderSettings* settings = scene.GetSystem<RenderSettings>();
    const SkyGradient sky = settings ? settings->CurrentSky() : SkyGradient{};
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    skyProgram->Use();
    glUniform4fv(skyProgram->Uniform("uTop"), 1, glm::value_ptr(sky.top));
    glUniform4fv(skyProgram->Uniform("uMiddle"), 1, glm::value_ptr(sky.middle));
    glUniform4fv(skyProgram->Uniform("uBottom"), 1, glm::value_ptr(sky.bottom));
    glUniform1i(skyProgram->Uniform("uUseMiddle"), sky.useMiddle ? 1 : 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawMeshes(Scene& scene, const glm::mat4& view, const glm::mat4& viewProj) {
    static const RenderSettings defaults;
    const RenderSettings* found = scene.GetSystem<RenderSettings>();
    const RenderSettings& settings = found ? *found : defaults;
    const Light* sun = Light::Sun(scene);

    GlProgram& p = *litProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 lightDirection = sun ? glm::normalize(sun->Direction()) : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
    glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(glm::vec3(settings.ambientLight)));
    glUniform2f(p.Uniform("uFogRange"), settings.fogStartDistance, settings.fogEndDistance);
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(settings.fogColor)));
    const GLint model = p.Uniform("uModel"), normalMatrix = p.Uniform("uNormalMatrix"), baseColor = p.Uniform("uBaseColor");
    const GLint lit = p.Uniform("uLit"), fog = p.Uniform("uFog");

    auto draw = [&](MeshRenderer& r, const Material& m, const Mesh& mesh) {
        const GLsizei count = meshes->Bind(mesh, frame, scene.log);
        if (count == 0) return false;
        const glm::mat4& world = r.GetTransform().LocalToWorld();
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(world));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4fv(baseColor, 1, glm::value_ptr(m.BaseColor()));
        glUniform1i(lit, m.shading == Shading::Lit ? 1 : 0);
        glUniform1i(fog, settings.fog && m.receivesFog ? 1 : 0);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        return true;
    };

    // Front faces are clockwise on screen: the view mirrors the world (see Camera::ViewMatrix).
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    auto& opaque = scratch->opaque;
    auto& transparent = scratch->transparent;
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsEnabled() || !r->DrawnMaterial()) continue;
        const float depth = (view * glm::vec4(r->GetTransform().Position(), 1.0f)).z;
        (r->DrawnMaterial()->IsTransparent() ? transparent : opaque).push_back({r, depth});
    }
    // Nearest first, so the depth test rejects hidden pixels before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const Scratch::Queued& a, const Scratch::Queued& b) { return a.depth > b.depth; });
    for (const auto& q : opaque) {
        const Mesh* mesh = q.renderer->DrawnMesh();
        if (mesh && draw(*q.renderer, *q.renderer->DrawnMaterial(), *mesh)) ++stats.meshes;
    }

    // Farthest first: view-space z is more negative further away.
    std::sort(transparent.begin(), transparent.end(), [](const Scratch::Queued& a, const Scratch::Queued& b) { return a.depth < b.depth; });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const auto& q : transparent) {
        const Material& m = *q.renderer->DrawnMaterial();
        if (m.blendMode == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        const Mesh* mesh = q.renderer->DrawnMesh();
        if (mesh && draw(*q.renderer, m, *mesh)) ++stats.transparentMeshes;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

CapturedFrame GlRenderer::ReadPixels(glm::ivec2 size) {
    CapturedFrame out;
    out.width = size.x;
    out.height = size.y;
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row, out.rgba.data() + static_cast<std::size_t>(y) * row);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace pindrow
