// The frame: the sun's shadow map, opaque meshes, open water, the sky behind them, transparent
// meshes back to front, particles, UI, read-back, present. Lighting is one directional sun with
// its shadow, a hemisphere ambient and a rim light on chosen materials; fog is linear in view depth.
#include "platform/backend/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>

#include "platform/backend/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/driver_call_scope.h"
#include "platform/backend/gl_contact_shadow_pass.h"
#include "platform/backend/gl_mesh_cache.h"
#include "platform/backend/gl_overlay_pass.h"
#include "platform/backend/gl_program.h"
#include "platform/backend/gl_shadow_pass.h"
#include "platform/backend/gl_sky_pass.h"
#include "platform/backend/gl_water_pass.h"
#include "platform/backend/gl_water_surface_pass.h"
#include "platform/backend/sdl_window.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"

namespace pindrow {

namespace {

// Per-instance inputs (slots 4 to 12) carry what used to be per-draw uniforms, so every opaque
// mesh shared by many objects is one instanced draw; each instance brings its whole transform to
// clip space, so a vertex costs one matrix product, and its view depth is the clip w of the
// perspective projection. Flags: x 0 unlit, 1 lit, 2 + s lit with a rim light of strength s;
// y fogged. The rim light is worked out per vertex (the cube of how far the surface turns from
// the view ray) and handed on in the normal's w as 1 + rim, so pixels pay one product for it. The flags ride in the normal's w and as a far-off fog depth rather than as varyings
// of their own, since software rasterizers pay per varying for every triangle and pixel. Built
// in variants: with SHADOWS defined the vertex stage also carries the point's place in the sun's shadow
// map (clip space to map is one matrix, uClipToShadow; the sun's box is orthographic, so w is 1).
const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aToClip;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aBaseColor;
layout(location = 12) in vec2 aFlags;
out vec4 vNormal;
out vec4 vColor;
out float vDepth;
uniform mat4 uClipToWorld;
uniform vec3 uEye;
#ifdef SHADOWS
uniform mat4 uClipToShadow;
out vec3 vShadow;
#endif
void main() {
    gl_Position = aToClip * vec4(aPosition, 1.0);
    vec3 n = aNormalMatrix * aNormal;
    float rim = 0.0;
    if (aFlags.x > 1.5) {
        vec4 world = uClipToWorld * gl_Position;
        vec3 v = normalize(world.xyz / world.w - uEye);
        float r = 1.0 - abs(dot(normalize(n), v));
        rim = r * r * r * (aFlags.x - 2.0);
    }
    vNormal = vec4(n, aFlags.x > 0.5 ? 1.0 + rim : 0.0);
    vColor = aBaseColor * aColor;
    vDepth = aFlags.y > 0.5 ? gl_Position.w : -1e30;  // never fogged
#ifdef SHADOWS
    vShadow = (uClipToShadow * gl_Position).xyz;
#endif
}
)";

// The ambient light leans from the ground's colour (facing down) to the sky's (facing up). The
// shadow map is read with hardware comparison and linear filtering, so each tap already blends
// four texels; the high quality (TAPS4) takes four taps half a texel apart. The map's depth is compared
// a little nearer the sun than the point (uShadow.w), as the point's place in the map passes
// through two matrices in float and a surface facing the sun head-on gets no slope offset. Points outside the sun's box
// are lit, and the shadow fades out toward the box's rim. Software rasterizers run both sides of
// every branch, so the fragment stage has none beyond the shadow's.
const char* kLitFragment = R"(in vec4 vNormal;
in vec4 vColor;
in float vDepth;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform vec3 uRim;
out vec4 fragColor;
#ifdef SHADOWS
#ifdef GL_ES
precision highp sampler2DShadow;  // shadow samplers have no default precision in GLSL ES
#endif
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;
float Sunlit() {
    vec3 s = vShadow - vec3(0.0, 0.0, uShadow.w);
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
#ifdef TAPS4
    float d = uShadow.x;
    float lit = 0.25 * (texture(uShadowMap, s + vec3(-d, -d, 0.0)) + texture(uShadowMap, s + vec3(d, -d, 0.0)) +
                        texture(uShadowMap, s + vec3(-d, d, 0.0)) + texture(uShadowMap, s + vec3(d, d, 0.0)));
#else
    float lit = texture(uShadowMap, s);
#endif
    vec2 e = abs(s.xy - 0.5) * 2.0;
    return mix(1.0 - uShadow.y * (1.0 - lit), 1.0, smoothstep(0.8, 1.0, max(e.x, e.y)));
}
#endif
void main() {
    vec4 c = vColor;
    vec3 rgb = c.rgb;
    if (vNormal.w > 0.5) {
        vec3 n = normalize(vNormal.xyz);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
#ifdef SHADOWS
        if (diffuse > 0.0) diffuse *= Sunlit();
#endif
        vec3 light = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) + uLightColor * diffuse;
        rgb = rgb * light + uRim * (vNormal.w - 1.0);
    }
    float f = uFogRange.y > uFogRange.x ? clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0)
                                        : (vDepth >= uFogRange.x ? 1.0 : 0.0);
    rgb = mix(rgb, uFogColor, f);
    fragColor = vec4(rgb, c.a);
}
)";

// The texture unit the shadow map is bound to, clear of the units the overlay uses.
constexpr GLint kShadowUnit = 3;

// Opaque triangles submitted between flushes (see DrawOpaque).
constexpr std::size_t kFlushTriangles = 12000;

// One opaque object's row in the instance buffer.
struct Instance {
    glm::mat4 toClip;  // view-projection × the object's world placement
    glm::mat3 normalMatrix;
    glm::vec4 baseColor;
    glm::vec2 flags;
};

// A vertex of a transparent mesh already placed in the world, with its material's inputs.
struct PlacedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 baseColor;
    glm::vec2 flags;
};

void FloatAttribute(GLuint slot, int components, std::size_t stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(slot, divisor);
}

// Points the instance slots of the bound vertex array at the Instance rows from byte `offset`
// of the bound array buffer, one row per instance (only the matrices when `matricesOnly`).
void InstanceAttributes(std::size_t offset, bool matricesOnly = false) {
    constexpr std::size_t stride = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c) {
        FloatAttribute(GlMeshCache::kModel + c, 4, stride, offset + offsetof(Instance, toClip) + c * sizeof(glm::vec4), 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        FloatAttribute(GlMeshCache::kNormalMatrix + c, 3, stride, offset + offsetof(Instance, normalMatrix) + c * sizeof(glm::vec3), 1);
    }
    if (matricesOnly) return;
    FloatAttribute(GlMeshCache::kBaseColor, 4, stride, offset + offsetof(Instance, baseColor), 1);
    FloatAttribute(GlMeshCache::kFlags, 2, stride, offset + offsetof(Instance, flags), 1);
}

// Writes `bytes` into `buffer` bound to `target`, growing it (never shrinking) when too small.
void Stream(GLenum target, GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

struct GlRenderer::Scratch {
    struct Queued {
        MeshRenderer* renderer;
        const Mesh* mesh;
        float depth;  // view-space z: larger is nearer
        GLsizei indexCount;
    };
    // Opaque objects sharing one mesh: rows [first, first + count) of `instances`.
    struct Group {
        const Mesh* mesh;
        std::size_t first;
        std::size_t count;
        GLsizei indexCount;
        float nearest;
    };
    // Consecutive transparent triangles with one blend mode: indices [first, first + count).
    struct Run {
        BlendMode mode;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Queued> opaque;
    std::vector<Queued> transparent;
    std::vector<Group> groups;
    std::vector<Instance> instances;
    std::vector<PlacedVertex> placed;
    std::vector<uint32_t> placedIndices;
    std::vector<Run> runs;

    std::vector<GlShadowPass::Caster> casters;

    // Sized for a busy frame up front, so the lists do not grow during play.
    Scratch() {
        opaque.reserve(2048);
        transparent.reserve(512);
        groups.reserve(512);
        instances.reserve(2048);
        placed.reserve(16384);
        placedIndices.reserve(32768);
        runs.reserve(64);
        casters.reserve(2048);
    }
};

glm::vec4 CapturedFrame::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

GlRenderer::GlRenderer(SdlWindow& window)
    : window(&window),
      meshes(std::make_unique<GlMeshCache>()),
      shadow(std::make_unique<GlShadowPass>()),
      contact(std::make_unique<GlContactShadowPass>()),
      sky(std::make_unique<GlSkyPass>()),
      waterSurface(std::make_unique<GlWaterSurfacePass>()),
      overlay(std::make_unique<GlOverlayPass>()),
      water(std::make_unique<GlWaterPass>()),
      scratch(std::make_unique<Scratch>()) {
    // The lit shader without a shadow map (which the governor starts with, as contact shadows are
    // drawn over the lit scene); the shadow map's variants are compiled when first drawn.
    if (!BuildLit(ShadowQuality::Off, error)) return;
    if (!shadow->Build(error)) return;
    if (!contact->Build(error)) return;
    if (!sky->Build(error)) return;
    if (!waterSurface->Build(error)) return;
    if (!overlay->Build(error)) return;
    if (!water->Build(error)) return;
    if (!MakeBuffers()) error = "the GPU refused to create the renderer's resources";
}

bool GlRenderer::PrepareNext(Log& log) {
    for (ShadowQuality q : {ShadowQuality::Low, ShadowQuality::High}) {
        const auto i = static_cast<std::size_t>(q);
        if (litPrograms[i] || litFailed[i]) continue;
        HasLit(q, log);
        return true;
    }
    const DriverCallScope driver;
    return shadow->Prepare() || sky->Prepare() || water->Prepare(log);
}

bool GlRenderer::BuildLit(ShadowQuality quality, std::string& failure) {
    static constexpr const char* kDefines[] = {"", "", "#define SHADOWS 1\n", "#define SHADOWS 1\n#define TAPS4 1\n"};
    static constexpr const char* kNames[] = {"lit", "lit", "lit with shadows", "lit with soft shadows"};
    const auto i = static_cast<std::size_t>(LitVariant(quality));
    const std::string head = std::string("#version 330 core\n") + kDefines[i];
    const std::string vertex = head + kLitVertex, fragment = head + kLitFragment;
    auto program = std::make_unique<GlProgram>();
    if (!program->Build(kNames[i], vertex.c_str(), fragment.c_str(), failure)) {
        litFailed[i] = true;
        return false;
    }
    litUniforms[i] = FindLitUniforms(*program);
    program->Use();
    if (litUniforms[i].shadowMap >= 0) glUniform1i(litUniforms[i].shadowMap, kShadowUnit);
    glUseProgram(0);
    litPrograms[i] = std::move(program);
    return true;
}

bool GlRenderer::HasLit(ShadowQuality quality, Log& log) {
    const auto i = static_cast<std::size_t>(LitVariant(quality));
    if (litPrograms[i]) return true;
    if (litFailed[i]) return false;
    std::string failure;
    const DriverCallScope driver;
    if (BuildLit(quality, failure)) return true;
    log.Warning("renderer: " + failure + "; drawing without it");
    return false;
}

GlRenderer::LitUniforms GlRenderer::FindLitUniforms(GlProgram& p) {
    return {p.Uniform("uLightDirection"), p.Uniform("uLightColor"), p.Uniform("uAmbient"),   p.Uniform("uGroundAmbient"),
            p.Uniform("uFogRange"),       p.Uniform("uFogColor"),   p.Uniform("uRim"),       p.Uniform("uClipToWorld"),
            p.Uniform("uEye"),       p.Uniform("uClipToShadow"), p.Uniform("uShadowMap"),
            p.Uniform("uShadow")};
}

GlRenderer::~GlRenderer() {
    const GLuint buffers[] = {instanceVbo, worldVbo, blendVbo, blendEbo};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    if (blendVao) glDeleteVertexArrays(1, &blendVao);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

bool GlRenderer::MakeBuffers() {
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);
    glGenBuffers(1, &worldVbo);
    glGenBuffers(1, &blendVbo);
    glGenBuffers(1, &blendEbo);
    glGenVertexArrays(1, &blendVao);

    // Transparent meshes arrive already placed in the world, so their one instance is only the
    // view-projection (written each frame) with identity normals.
    const Instance world{glm::mat4(1.0f), glm::mat3(1.0f), glm::vec4(1.0f), glm::vec2(0.0f)};
    glBindVertexArray(blendVao);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(world), &world, GL_DYNAMIC_DRAW);
    InstanceAttributes(0, true);
    glBindBuffer(GL_ARRAY_BUFFER, blendVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, blendEbo);
    constexpr std::size_t stride = sizeof(PlacedVertex);
    FloatAttribute(GlMeshCache::kPosition, 3, stride, offsetof(PlacedVertex, position), 0);
    FloatAttribute(GlMeshCache::kNormal, 3, stride, offsetof(PlacedVertex, normal), 0);
    FloatAttribute(GlMeshCache::kUv, 2, stride, offsetof(PlacedVertex, uv), 0);
    FloatAttribute(GlMeshCache::kColor, 4, stride, offsetof(PlacedVertex, color), 0);
    FloatAttribute(GlMeshCache::kBaseColor, 4, stride, offsetof(PlacedVertex, baseColor), 0);
    FloatAttribute(GlMeshCache::kFlags, 2, stride, offsetof(PlacedVertex, flags), 0);
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::OnRender(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    const glm::ivec2 size = window->DrawableSize();
    Draw(scene, size);
    if (captureRequested) {
        capture = ReadPixels(size);
        captureRequested = false;
    }
    if (presenting) {
        const DriverCallScope driver;
        window->Present();
    }
    // The time to draw and present (which waits for a software rasterizer to finish) steers the
    // shadow quality of the next frames.
    const float drawnMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    const RenderSettings* settings = scene.GetSystem<RenderSettings>();
    if (settings && settings->autoShadowQuality) {
        const ShadowQuality before = governor.Level();
        const ShadowQuality after = governor.Update(drawnMs, settings->shadowQuality, settings->targetRenderMs);
        if (after != before) {
            static constexpr std::string_view kLines[] = {"renderer: shadow quality off for the frame time",
                                                          "renderer: shadow quality contact for the frame time",
                                                          "renderer: shadow quality low for the frame time",
                                                          "renderer: shadow quality high for the frame time"};
            scene.log.Info(kLines[static_cast<int>(after)]);
        }
    }
    // What the first frame does not draw is compiled on the frames after it, one shader a frame,
    // so neither the first frame nor a later one (a jet, the map turning on) waits for all of it.
    if (frame > 1 && !prepared) prepared = !PrepareNext(scene.log);
}

void GlRenderer::Draw(Scene& scene, glm::ivec2 size) {
    ++frame;
    stats = {};
    const Camera* camera = Camera::Main(scene);
    {
        const DriverCallScope driver;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        if (camera && camera->clearFlags == CameraClear::SolidColor) {
            glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1.0f);
        } else {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glm::mat4 viewProj(1.0f);
    if (camera) {
        const glm::mat4 view = camera->ViewMatrix();
        viewProj = camera->ProjectionMatrix(static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1))) * view;
        DrawMeshes(scene, *camera, view, viewProj, size);
        ++shadowFrames[static_cast<std::size_t>(stats.shadowQuality)];
        const RenderSettings* settings = scene.GetSystem<RenderSettings>();
        water->Draw(scene, *camera, view, viewProj, settings, static_cast<float>(scene.time.sinceStart));
        stats.particles = overlay->DrawParticles(scene, *camera, view, viewProj, settings);
    }
    stats.uiItems = overlay->DrawUi(scene, camera ? &viewProj : nullptr, size);
    const RenderSettings* settings = scene.GetSystem<RenderSettings>();
    if (camera && shadow->Active() && (!settings || settings->shadowFromLastFrame)) DrawShadowMap(size);
    if (frame % 300 == 0) meshes->Collect(frame, 300);
}

void GlRenderer::DrawShadowMap(glm::ivec2 size) {
    const DriverCallScope driver;
    stats.shadowCasters = static_cast<int>(scratch->casters.size());
    stats.shadowTriangles = shadow->Draw(*meshes, scratch->casters, size);
    glBindVertexArray(0);
}

void GlRenderer::UseLit(const RenderSettings& settings, const glm::mat4& viewProj, glm::vec3 eye, glm::vec3 lightDirection,
                        glm::vec3 lightColor) {
    const DriverCallScope driver;
    const bool shadows = shadow->Ready();
    const ShadowQuality kind = shadows ? (shadow->Taps() > 1 ? ShadowQuality::High : ShadowQuality::Low) : ShadowQuality::Off;
    GlProgram& p = *litPrograms[static_cast<std::size_t>(kind)];
    const LitUniforms& u = litUniforms[static_cast<std::size_t>(kind)];
    activeLit = &p;
    p.Use();
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(glm::vec3(settings.ambientLight)));
    const Color ground = settings.hemisphereLight ? settings.groundAmbientLight : settings.ambientLight;
    glUniform3fv(u.groundAmbient, 1, glm::value_ptr(glm::vec3(ground)));
    glUniform2f(u.fogRange, settings.fogStartDistance, settings.fogEndDistance);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(glm::vec3(settings.fogColor)));
    glUniform3f(u.rim, settings.rimLightColor.r, settings.rimLightColor.g, settings.rimLightColor.b);
    glUniformMatrix4fv(u.clipToWorld, 1, GL_FALSE, glm::value_ptr(glm::mat4(glm::inverse(glm::dmat4(viewProj)))));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    if (!shadows) return;
    glUniformMatrix4fv(u.clipToShadow, 1, GL_FALSE, glm::value_ptr(shadow->ClipToShadow(viewProj)));
    glUniform4f(u.shadow, 0.5f / static_cast<float>(shadow->Resolution()), std::clamp(settings.shadowStrength, 0.0f, 1.0f),
                static_cast<float>(shadow->Taps()), shadow->DepthBias());
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow->Texture());
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawMeshes(Scene& scene, const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj, glm::ivec2 size) {
    static const RenderSettings defaults;
    const RenderSettings* found = scene.GetSystem<RenderSettings>();
    const RenderSettings& settings = found ? *found : defaults;
    const Light* sun = Light::Sun(scene);
    const Frustum frustum = Frustum::FromViewProjection(viewProj);
    const glm::vec3 lightDirection = sun ? glm::normalize(sun->Direction()) : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor = sun ? glm::vec3(sun->color) * sun->intensity : glm::vec3(0.0f);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const ShadowQuality wanted = settings.autoShadowQuality ? std::min(settings.shadowQuality, governor.Level()) : settings.shadowQuality;
    ShadowQuality quality = sun && sun->intensity > 0.0f ? wanted : ShadowQuality::Off;
    // A shadow map variant the GPU refuses falls back to the next cheaper one (the plain one,
    // which contact shadows use, is always there).
    while (quality > ShadowQuality::Contact && !HasLit(quality, scene.log)) quality = static_cast<ShadowQuality>(static_cast<int>(quality) - 1);
    const bool shadows = quality >= ShadowQuality::Low && shadow->Fit(quality, settings, camera, aspect, lightDirection);
    if (!shadows) shadow->Fit(ShadowQuality::Off, settings, camera, aspect, lightDirection);
    // The contact discs also stand in for a map that is not drawn yet (the frame the map turns on
    // draws it at its end for the next one), so nothing goes without a shadow for a frame.
    const bool mapLater = shadows && settings.shadowFromLastFrame && !shadow->Ready();
    // They also stand in for a map the GPU cannot draw.
    const bool mapMissing = quality >= ShadowQuality::Low && !shadows;
    const bool discs = contact->Begin(quality == ShadowQuality::Contact || mapLater || mapMissing, settings, camera, aspect);
    stats.shadowQuality = shadows && !mapLater ? quality : discs ? ShadowQuality::Contact : ShadowQuality::Off;
    auto& casters = scratch->casters;
    casters.clear();
    const WaterSurface* openWater = nullptr;
    // Pixels that one unit at distance 1 in front of the camera covers on screen.
    const float pixelsPerUnit = static_cast<float>(size.y) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));

    auto& opaque = scratch->opaque;
    auto& transparent = scratch->transparent;
    opaque.clear();
    transparent.clear();
    // Walked here rather than through FindObjectsOfType, whose fresh list would allocate every frame.
    for (const auto& object : scene.Objects()) {
        if (!object || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* r = dynamic_cast<MeshRenderer*>(component.get());
            if (!r) {
                if (!openWater) {
                    const auto* w = dynamic_cast<const WaterSurface*>(component.get());
                    if (w && w->IsEnabled()) openWater = w;
                }
                continue;
            }
            if (!r->IsEnabled() || !r->DrawnMaterial()) continue;
            const Mesh* mesh = r->DrawnMesh();
            if (!mesh) continue;
            const Material& material = *r->DrawnMaterial();
            // The mesh's box as a sphere in the world, scaled by the object's largest axis.
            const glm::mat4& world = r->GetTransform().LocalToWorld();
            const Bounds& bounds = mesh->GetBounds();
            const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
            const glm::vec3 centre = glm::vec3(world * glm::vec4(bounds.Center(), 1.0f));
            const float radius = glm::length(bounds.Extents()) * scale;
            const bool caster = shadows && material.castsShadows && !material.IsTransparent() && shadow->Volume().Overlaps(centre, radius);
            if (discs && !material.IsTransparent()) {
                // The mesh's box in the world: a small caster's disc, or a wide surface to take discs.
                const glm::mat3 axes(world);
                const glm::vec3 extents = glm::abs(axes[0]) * bounds.Extents().x + glm::abs(axes[1]) * bounds.Extents().y +
                                          glm::abs(axes[2]) * bounds.Extents().z;
                contact->Add(world, bounds, centre, extents, material.castsShadows);
            }
            if (!frustum.Overlaps(centre, radius)) {
                ++stats.culledMeshes;
                // Out of sight, it may still throw its shadow into view.
                if (caster) {
                    const GLsizei count = meshes->Prepare(*mesh, frame, scene.log);
                    if (count > 0) casters.push_back({mesh, &world, count});
                }
                continue;
            }
            const float depth = (view * glm::vec4(r->GetTransform().Position(), 1.0f)).z;
            if (!mesh->Lods().empty() && settings.lodErrorPixels > 0.0f && scale > 0.0f) {
                // The mesh's nearest point decides how many pixels one unit of error covers.
                const float distance = -(view * glm::vec4(centre, 1.0f)).z - radius;
                const Mesh& lod = mesh->LodWithin(settings.lodErrorPixels * distance / (pixelsPerUnit * scale));
                if (&lod != mesh) ++stats.coarserMeshes;
                mesh = &lod;
            }
            const GLsizei count = meshes->Prepare(*mesh, frame, scene.log);
            if (count == 0) continue;
            stats.triangles += count / 3;
            (material.IsTransparent() ? transparent : opaque).push_back({r, mesh, depth, count});
            if (caster) casters.push_back({mesh, &world, count});
        }
    }

    if (shadows && !settings.shadowFromLastFrame) DrawShadowMap(size);
    const ViewRays rays = ViewRays::FromViewProjection(viewProj, size);
    const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    UseLit(settings, viewProj, eye, lightDirection, lightColor);

    {
    const DriverCallScope driver;
    // Front faces are clockwise on screen: the view mirrors the world (see Camera::ViewMatrix).
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    }
    DrawOpaque(settings.fog, viewProj);
    if (discs) {
        // Before the water and the sky, which cover what of a disc hangs past a surface's edge.
        const DriverCallScope driver;
        stats.contactShadows = contact->Draw(viewProj, settings);
    }
    if (openWater) {
        const DriverCallScope driver;
        stats.waterTriangles = waterSurface->Draw(*openWater, eye, viewProj, settings, lightDirection, lightColor,
                                                  static_cast<float>(scene.time.sinceStart), quality == ShadowQuality::High || !settings.autoShadowQuality);
    }
    {
        const DriverCallScope driver;
        if (camera.clearFlags == CameraClear::Sky) sky->Draw(settings, rays);
        activeLit->Use();
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    DrawTransparent(settings.fog, viewProj);
    const DriverCallScope driver;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

namespace {

glm::vec2 Flags(const Material& m, bool fog) {
    const float lit = m.shading != Shading::Lit ? 0.0f : m.rimLight > 0.0f ? 2.0f + std::min(m.rimLight, 1.0f) : 1.0f;
    return {lit, fog && m.receivesFog ? 1.0f : 0.0f};
}

}  // namespace

void GlRenderer::DrawOpaque(bool fog, const glm::mat4& viewProj) {
    auto& opaque = scratch->opaque;
    auto& groups = scratch->groups;
    auto& instances = scratch->instances;
    groups.clear();
    instances.clear();
    if (opaque.empty()) return;
    // One instanced draw per mesh. Within a mesh, and between meshes by their nearest object,
    // nearer goes first, so the depth test rejects hidden pixels before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const Scratch::Queued& a, const Scratch::Queued& b) {
        if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        return a.depth > b.depth;
    });
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        if (i == 0 || opaque[i].mesh != opaque[i - 1].mesh) groups.push_back({opaque[i].mesh, i, 0, opaque[i].indexCount, opaque[i].depth});
        ++groups.back().count;
    }
    std::sort(groups.begin(), groups.end(), [](const Scratch::Group& a, const Scratch::Group& b) { return a.nearest > b.nearest; });
    for (auto& g : groups) {
        const std::size_t first = instances.size();
        for (std::size_t i = g.first; i < g.first + g.count; ++i) {
            MeshRenderer& r = *opaque[i].renderer;
            const Material& m = *r.DrawnMaterial();
            const glm::mat4& world = r.GetTransform().LocalToWorld();
            instances.push_back({viewProj * world, glm::transpose(glm::inverse(glm::mat3(world))), m.BaseColor(), Flags(m, fog)});
        }
        g.first = first;
    }
    const DriverCallScope driver;
    Stream(GL_ARRAY_BUFFER, instanceVbo, instances.data(), instances.size() * sizeof(Instance), instanceCapacity);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    std::size_t unflushed = 0;
    for (const auto& g : groups) {
        meshes->BindPrepared(*g.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        InstanceAttributes(g.first * sizeof(Instance));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.count));
        stats.meshes += static_cast<int>(g.count);
        // Software rasterizers (llvmpipe) bin all triangles on this thread and only rasterize,
        // on their worker threads, what was flushed; flushing every few thousand triangles lets
        // the two overlap. GPU drivers take the flush as an early submission.
        unflushed += static_cast<std::size_t>(g.indexCount / 3) * g.count;
        if (unflushed >= kFlushTriangles) {
            glFlush();
            unflushed = 0;
        }
    }
}

void GlRenderer::DrawTransparent(bool fog, const glm::mat4& viewProj) {
    auto& transparent = scratch->transparent;
    auto& placed = scratch->placed;
    auto& indices = scratch->placedIndices;
    auto& runs = scratch->runs;
    placed.clear();
    indices.clear();
    runs.clear();
    if (transparent.empty()) return;
    // Farthest first: view-space z is more negative further away. Sorted objects are placed in
    // the world on the CPU and drawn from one buffer, so the order holds across meshes.
    std::sort(transparent.begin(), transparent.end(), [](const Scratch::Queued& a, const Scratch::Queued& b) { return a.depth < b.depth; });
    for (const auto& q : transparent) {
        const Material& m = *q.renderer->DrawnMaterial();
        const Mesh& mesh = *q.mesh;
        const glm::mat4& world = q.renderer->GetTransform().LocalToWorld();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        const glm::vec4 base = m.BaseColor();
        const glm::vec2 flags = Flags(m, fog);
        const auto& p = mesh.Vertices();
        const auto& n = mesh.Normals();
        const auto& t = mesh.Uv();
        const auto& c = mesh.Colors();
        const auto offset = static_cast<uint32_t>(placed.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            placed.push_back({glm::vec3(world * glm::vec4(p[i], 1.0f)), normalMatrix * (n.empty() ? glm::vec3(0, 1, 0) : n[i]),
                              t.empty() ? glm::vec2(0) : t[i], c.empty() ? glm::vec4(1) : glm::vec4(c[i]), base, flags});
        }
        if (runs.empty() || runs.back().mode != m.blendMode) runs.push_back({m.blendMode, indices.size(), 0});
        for (uint32_t index : mesh.Triangles()) indices.push_back(offset + index);
        runs.back().count += mesh.Triangles().size();
        ++stats.transparentMeshes;
    }
    const DriverCallScope driver;
    glBindVertexArray(blendVao);
    glBindBuffer(GL_ARRAY_BUFFER, worldVbo);
    glBufferSubData(GL_ARRAY_BUFFER, offsetof(Instance, toClip), sizeof(glm::mat4), glm::value_ptr(viewProj));
    Stream(GL_ARRAY_BUFFER, blendVbo, placed.data(), placed.size() * sizeof(PlacedVertex), blendVertexCapacity);
    Stream(GL_ELEMENT_ARRAY_BUFFER, blendEbo, indices.data(), indices.size() * sizeof(uint32_t), blendIndexCapacity);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const auto& run : runs) {
        if (run.mode == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.first * sizeof(uint32_t)));
    }
}

void GlRenderer::WaitForGpu() {
    const DriverCallScope driver;
    glFinish();
}

CapturedFrame GlRenderer::ReadPixels(glm::ivec2 size) {
    CapturedFrame out;
    out.width = size.x;
    out.height = size.y;
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    {
        const DriverCallScope driver;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    }
    out.rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row, out.rgba.data() + static_cast<std::size_t>(y) * row);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace pindrow
