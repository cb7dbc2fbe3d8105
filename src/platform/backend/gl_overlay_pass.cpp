// Particles and UI geometry. Sprite shapes (rounded rectangles, circles, rings) are signed
// distance fields evaluated per pixel, so they stay crisp at any size without textures; named
// textures are sampled with mipmaps and tinted by the image's colour.
#include "platform/backend/gl_overlay_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/driver_call_scope.h"
#include "platform/backend/gl_program.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture_store.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pindrow {

namespace {

// Besides clip position, each vertex hands on its distance in front of the camera: view space
// looks down negative z, so z is negated to give a depth that grows away from the eye, the measure
// the fog range is compared with. Slots 0 to 2 must match the particle attribute setup in Build.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uViewProj;
out vec3 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vDepth = -(uView * vec4(aPosition, 1.0)).z;
    vUv = aUv;
    vColor = aColor;
}
)";

// The z of the UV picks the outline. For round sprites the UV is stretched to -1..1, so the alpha
// is full up to 0.6 of the way to the quad's edge, fades to zero at 1.0, and the corners at about
// 1.41 are discarded. Fog is linear: with a range of 10 to 50, a depth of 30 gives 0.5, half fog
// colour. A range whose end is not beyond its start gives no fog, which also avoids dividing by
// zero.
const char* kParticleFragment = R"(#version 330 core
in vec3 vUv;
in vec4 vColor;
in float vDepth;
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (vUv.z > 0.5) alpha *= 1.0 - smoothstep(0.6, 1.0, length(vUv.xy * 2.0 - 1.0));
    vec3 rgb = vColor.rgb;
    if (uFog == 1) {
        float f = uFogRange.y > uFogRange.x ? clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
        rgb = mix(rgb, uFogColor, f);
    }
    if (alpha <= 0.0) discard;
    fragColor = vec4(rgb, alpha);
}
)";

// The shape vector is the same on all vertices of one element, so interpolation leaves it
// constant, while the local position varies across the element and gives the fragment stage its
// distances.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aLocal;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vLocal;
void main() {
    gl_Position = uProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vLocal = aLocal;
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vLocal;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;
float Coverage(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }
void main() {
    int kind = int(vShape.x + 0.5);
    vec2 halfSize = vShape.yz;
    float cover = 1.0;
    vec4 tint = vec4(1.0);
    if (kind == 5) {
        // Texture rows run from the top of the picture down; UVs run up.
        tint = texture(uImage, vec2(vUv.x, 1.0 - vUv.y));
    } else if (kind == 1) {
        cover = texture(uAtlas, vUv).r;
    } else if (kind == 2) {
        float r = min(vShape.w, min(halfSize.x, halfSize.y));
        vec2 q = abs(vLocal) - (halfSize - vec2(r));
        cover = Coverage(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    } else if (kind == 3) {
        cover = Coverage(length(vLocal) - min(halfSize.x, halfSize.y));
    } else if (kind == 4) {
        float outer = min(halfSize.x, halfSize.y);
        float inner = outer * (1.0 - clamp(vShape.w, 0.0, 1.0));
        float l = length(vLocal);
        cover = Coverage(max(l - outer, inner - l));
    }
    float alpha = vColor.a * cover * tint.a;
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb * tint.rgb, alpha);
}
)";

// Shape codes shared with the UI fragment shader.
constexpr float kShapeSolid = 0.0f, kShapeText = 1.0f, kShapeRoundedRect = 2.0f, kShapeCircle = 3.0f, kShapeRing = 4.0f,
                kShapeTexture = 5.0f;
// Texture units: the glyph atlas and a named texture (the renderer keeps its shadow map clear of both).
constexpr GLint kAtlasUnit = 0, kImageUnit = 1;

// Writes `param` only for the shapes that use it, the corner radius or the ring thickness, so the
// caller has to initialise it. A textured sprite comes back as solid here, and DrawUi raises it to
// kShapeTexture once it has found a GL texture for the name.
float ShapeOf(const Sprite& sprite, float& param) {
    switch (sprite.kind) {
        case SpriteKind::RoundedRect: param = sprite.cornerRadius; return kShapeRoundedRect;
        case SpriteKind::Circle: return kShapeCircle;
        case SpriteKind::Ring: param = sprite.thickness; return kShapeRing;
        // Resolved by the caller against the texture store; a name it lacks draws as the colour.
        case SpriteKind::Texture:
        case SpriteKind::Solid: break;
    }
    return kShapeSolid;
}

// `V` is the vertex struct, whose size is the stride. With a buffer bound to GL_ARRAY_BUFFER, GL
// reads the last argument as a byte offset into that buffer, hence the cast from a number to a
// pointer. The vertex array and its buffer must both be bound before the call.
template <class V>
void AttributePointer(GLuint slot, int components, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(V)), reinterpret_cast<void*>(offset));
}

}  // namespace

// A quad is two triangles of six vertices, so the particle list starts with room for 2048 quads,
// 12288 vertices. The draw calls empty these lists with clear(), which keeps the capacity. Nothing
// here touches GL; that waits for Build.
GlOverlayPass::GlOverlayPass() : particleProgram(std::make_unique<GlProgram>()), uiProgram(std::make_unique<GlProgram>()) {
    // Sized for a busy frame up front, so the lists do not grow during play.
    particleVertices.reserve(6 * 2048);
    worldUi.reserve(6 * 512);
    worldOverUi.reserve(6 * 512);
    screenUi.reserve(6 * 2048);
    for (auto* runs : {&worldRuns, &worldOverRuns, &screenRuns}) runs->reserve(64);
    imageVertices.reserve(256);
    uiItems.reserve(512);
}

// The ids start at 0 and are filled in by Build and SyncTextures, so the checks cover a Build that
// stopped halfway. Deleting GL objects needs the context to be current still, and the two programs
// follow when their members are destroyed.
GlOverlayPass::~GlOverlayPass() {
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    for (auto& [name, texture] : textures) glDeleteTextures(1, &texture.id);
    if (particleVbo) glDeleteBuffers(1, &particleVbo);
    if (uiVbo) glDeleteBuffers(1, &uiVbo);
    if (particleVao) glDeleteVertexArrays(1, &particleVao);
    if (uiVao) glDeleteVertexArrays(1, &uiVao);
}

// The programs come first, so a shader error returns before any buffer or texture exists. Each
// vertex array remembers which buffer was bound when its attributes were set, so every buffer is
// bound before its AttributePointer calls, and the slot numbers and component counts repeat the
// layouts in the vertex shaders.
bool GlOverlayPass::Build(std::string& error) {
    if (!particleProgram->Build("particles", kParticleVertex, kParticleFragment, error)) return false;
    if (!uiProgram->Build("ui", kUiVertex, kUiFragment, error)) return false;

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    AttributePointer<ParticleVertex>(0, 3, offsetof(ParticleVertex, position));
    AttributePointer<ParticleVertex>(1, 3, offsetof(ParticleVertex, uv));
    AttributePointer<ParticleVertex>(2, 4, offsetof(ParticleVertex, color));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    AttributePointer<UiGpuVertex>(0, 3, offsetof(UiGpuVertex, position));
    AttributePointer<UiGpuVertex>(1, 2, offsetof(UiGpuVertex, uv));
    AttributePointer<UiGpuVertex>(2, 4, offsetof(UiGpuVertex, color));
    AttributePointer<UiGpuVertex>(3, 4, offsetof(UiGpuVertex, shape));
    AttributePointer<UiGpuVertex>(4, 2, offsetof(UiGpuVertex, local));
    glBindVertexArray(0);

    const GlyphAtlas& atlas = GlyphAtlas::Get();
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // The atlas has one byte per pixel, so its rows can have any length; the default alignment of
    // 4 would make GL expect padding after rows whose width is not a multiple of four and skew the
    // glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    // A texture's default minifying filter expects mip levels, and this one has only level 0, so
    // without a plain linear filter it would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL calls do not return failures, so a refused allocation shows up only in the error flag,
    // read once after all the resources are made.
    if (glGetError() != GL_NO_ERROR) {
        error = "the GPU refused the overlay resources (glyph atlas " + std::to_string(atlas.Width()) + "×" +
                std::to_string(atlas.Height()) + ")";
        return false;
    }
    return true;
}

// Appends six vertices per particle, in the order the system holds them; nothing sorts them by
// distance. `a` and `b` are half the quad's width and height as world vectors, so the corners are
// the centre plus or minus each. Facing quads use the camera's right and up, stretched ones build
// their own axes. `drawn` is added to, not reset, so DrawParticles can total several systems.
void GlOverlayPass::AppendParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up, glm::vec3 eye, int& drawn) {
    const glm::mat4 toWorld = system.SimulationToWorld();
    const bool stretched = system.alignment == ParticleAlignment::Local;
    const glm::vec3 axisZ = glm::vec3(toWorld[2]);
    for (const Particle& p : system.Particles()) {
        const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        const glm::vec3 size = system.ParticleSize(p);
        glm::vec3 a, b;
        if (stretched) {
            // Long along the system's z axis, as wide as its x size, turned to face the camera.
            const float length = glm::length(axisZ) * size.z;
            // A system scaled to zero along z has no direction to normalise, so a fixed one stands
            // in to keep NaN out of the vertices; its length is zero as well, and the quad
            // collapses. Otherwise the axis scale counts: an axis of length 2 with a z size of 3
            // gives a quad 6 long, 3 to each side of the centre.
            const glm::vec3 along = glm::length(axisZ) > 0.0f ? glm::normalize(axisZ) : glm::vec3(0, 0, 1);
            glm::vec3 side = glm::cross(along, eye - centre);
            // The cross product lies across the streak and at right angles to the line to the eye,
            // which turns the quad's flat side to the viewer. It vanishes when the streak points
            // straight at the eye, and the camera's right then serves as the side.
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : right;
            a = side * (std::max(size.x, size.y) * 0.5f);
            b = along * (length * 0.5f);
        } else {
            a = right * (size.x * 0.5f);
            b = up * (size.y * 0.5f);
        }
        const glm::vec4 color = ToColor(system.ParticleColor(p));
        const float round = stretched ? 0.0f : 1.0f;
        const ParticleVertex v0{centre - a - b, {0, 0, round}, color}, v1{centre + a - b, {1, 0, round}, color};
        const ParticleVertex v2{centre + a + b, {1, 1, round}, color}, v3{centre - a + b, {0, 1, round}, color};
        particleVertices.insert(particleVertices.end(), {v0, v1, v2, v0, v2, v3});
        ++drawn;
    }
}

// Gathers all systems into one vertex list, so the particles of the whole scene cost one draw
// call. With nothing to draw it returns before touching any GL state. `settings` may be null,
// which means no fog.
int GlOverlayPass::DrawParticles(Scene& scene, const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
                                 const RenderSettings* settings) {
    particleVertices.clear();
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    const glm::vec3 eye = camera.GetTransform().Position();
    int drawn = 0;
    // Walked here rather than through FindObjectsOfType, whose fresh list would allocate every frame.
    for (const auto& object : scene.Objects()) {
        if (!object || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* system = dynamic_cast<ParticleSystem*>(component.get());
            if (system && system->IsEnabled() && system->ParticleCount() > 0) AppendParticles(*system, right, up, eye, drawn);
        }
    }
    if (particleVertices.empty()) return 0;
    const DriverCallScope driver;
    GlProgram& p = *particleProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const bool fog = settings && settings->fog;
    glUniform1i(p.Uniform("uFog"), fog ? 1 : 0);
    // The shader reads the range and colour only when uFog is 1, so they can keep old values while
    // fog is off.
    if (fog) {
        glUniform2f(p.Uniform("uFogRange"), settings->fogStartDistance, settings->fogEndDistance);
        glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(settings->fogColor)));
    }
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the depth of the meshes but do not write their own; otherwise
    // the see-through rim of a near quad would block the particles behind it that are drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the target's alpha builds up as coverage: a source of 0.5
    // over an opaque 1.0 gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA for both would give 0.25 + 0.5
    // = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // Giving the buffer a new store each time lets the driver hand out fresh memory instead of
    // waiting for a draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices.size() * sizeof(ParticleVertex)), particleVertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return drawn;
}

namespace {

// Uploads the mip levels below level 0 of the bound texture, each the 2×2 average of the one
// above. They are made here rather than by glGenerateMipmap: the software rasterizer compiles
// blit shaders for that, about 200 ms of the first frame.
void UploadMipLevels(const std::vector<uint8_t>& base, int width, int height) {
    std::vector<uint8_t> above = base;
    std::vector<uint8_t> below;
    int w = width;
    int h = height;
    // Runs until both sides are 1, since mipmapped filtering needs the complete chain. A 4×1 image
    // gives 2×1 and then 1×1: a side that has reached 1 stays there while the other keeps halving.
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2);
        const int nh = std::max(1, h / 2);
        below.assign(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4, 0);
        for (int y = 0; y < nh; ++y) {
            // The clamp matters once a side is down to one pixel: with h = 1 both rows are row 0,
            // which is counted twice, so the sum still holds four samples and the division by 4
            // stays right.
            const int y0 = std::min(2 * y, h - 1);
            const int y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1);
                const int x1 = std::min(2 * x + 1, w - 1);
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int px, int py) { return static_cast<int>(above[(static_cast<std::size_t>(py) * w + px) * 4 + c]); };
                    const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to nearest instead of down: a sum of 2 gives 1, a sum of 1
                    // gives 0.
                    below[(static_cast<std::size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // The level just made becomes the source of the next one, and the old source's memory is
        // reused for the level after that.
        above.swap(below);
        w = nw;
        h = nh;
    }
}

}  // namespace

// Returns at once while both the store and its change counter are the same as last time, so an
// unchanged store costs no GL work per frame. Otherwise it first frees what is gone, then uploads
// only entries that are new or whose version differs. A null store frees everything and is
// remembered, so a store that appears later is synced in full.
void GlOverlayPass::SyncTextures(const TextureStore* store) {
    if (store == syncedStore && (!store || store->Changes() == syncedChanges)) return;
    const DriverCallScope driver;
    // Textures the store no longer holds (or a store that went away) are freed.
    for (auto it = textures.begin(); it != textures.end();) {
        if (store && store->Find(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
    }
    syncedStore = store;
    if (!store) return;
    syncedChanges = store->Changes();
    // Uploads bind on the image unit, which leaves the atlas unit's binding alone; Flush binds
    // what it needs on both units anyway.
    glActiveTexture(GL_TEXTURE0 + kImageUnit);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (const auto& [name, image] : store->Textures()) {
        // Creates an entry with id 0 for a name not seen before, which is how the lines below tell
        // a first upload from a replacement. A replacement keeps its id and respecifies every
        // level.
        UploadedTexture& uploaded = textures[name];
        if (uploaded.id && uploaded.version == image.version) continue;
        if (!uploaded.id) glGenTextures(1, &uploaded.id);
        uploaded.version = image.version;
        glBindTexture(GL_TEXTURE_2D, uploaded.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        UploadMipLevels(image.pixels, image.width, image.height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glActiveTexture(GL_TEXTURE0);
}

GLuint GlOverlayPass::TextureOf(const std::string& name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? 0 : found->second.id;
}

// Sorts the draw list into three batches, keeping the list's order within each, then flushes them
// from the scene outward to the screen. SyncTextures has to run first, because TextureOf looks
// only at what is already uploaded. An item without a canvas counts as screen space, and a graphic
// that is neither Image nor Text is neither drawn nor counted.
int GlOverlayPass::DrawUi(Scene& scene, const glm::mat4* viewProj, glm::ivec2 size) {
    worldUi.clear();
    worldOverUi.clear();
    screenUi.clear();
    worldRuns.clear();
    worldOverRuns.clear();
    screenRuns.clear();
    SyncTextures(scene.GetSystem<TextureStore>());
    std::vector<pindrow::UiVertex>& local = imageVertices;
    int drawn = 0;
    UiSystem::DrawList(scene, uiItems);
    for (const UiDrawItem& item : uiItems) {
        const bool world = item.canvas && item.canvas->IsWorldSpace();
        if (world && !viewProj) continue;
        // A world-space canvas with a positive sorting order floats over the scene.
        const bool over = world && item.canvas->sortingOrder > 0;
        auto& out = !world ? screenUi : over ? worldOverUi : worldUi;
        auto& runs = !world ? screenRuns : over ? worldOverRuns : worldRuns;
        const glm::vec2 centre = item.rect.Center();
        const glm::vec2 half = item.rect.size * 0.5f;
        const glm::vec4 color = item.graphic->GetColor();
        // The position is moved by the item's matrix, but the half size and the offset from the
        // centre stay in the element's own units, so the shader measures its shapes there whatever
        // the element's scale or rotation; Coverage then turns those distances into pixels.
        auto emit = [&](glm::vec2 p, glm::vec2 uv, float shape, float param) {
            out.push_back({glm::vec3(item.localToWorld * glm::vec4(p, 0.0f, 1.0f)), uv, color, {shape, half.x, half.y, param}, p - centre});
        };
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            local.clear();
            image->BuildMesh(local);
            float param = 0.0f;
            float shape = ShapeOf(image->sprite, param);
            const GLuint texture = image->sprite.kind == SpriteKind::Texture ? TextureOf(image->sprite.texture) : 0;
            // An unknown name leaves the id at 0 and the shape solid. An empty mesh adds no run,
            // since a run of no vertices would have nothing to draw.
            if (texture && !local.empty()) {
                shape = kShapeTexture;
                // Neighbouring images with the same texture share a run, provided no other
                // vertices came between them. A run at 12 with 6 vertices ends at 18: if the batch
                // also holds 18, the next image extends it to 12, but an untextured quad in
                // between makes the size 24 and a new run starts. This must happen before the
                // vertices are emitted, while out.size() is still the image's first index.
                if (!runs.empty() && runs.back().texture == texture && runs.back().first + runs.back().count == out.size()) {
                    runs.back().count += local.size();
                } else {
                    runs.push_back({out.size(), local.size(), texture});
                }
            }
            for (const auto& v : local) emit(v.position, v.uv, shape, param);
            ++drawn;
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            for (const GlyphQuad& q : text->Layout().quads) {
                // Each glyph becomes two triangles, bl-br-tr and bl-tr-tl. The quad's y runs up
                // while its UVs are given from the top left, so the bottom corners take their v
                // from uvBottomRight.
                const glm::vec2 bl = q.min, br{q.max.x, q.min.y}, tr = q.max, tl{q.min.x, q.max.y};
                const glm::vec2 uvTl = q.uvTopLeft, uvBr = q.uvBottomRight, uvBl{uvTl.x, uvBr.y}, uvTr{uvBr.x, uvTl.y};
                emit(bl, uvBl, kShapeText, 0.0f);
                emit(br, uvBr, kShapeText, 0.0f);
                emit(tr, uvTr, kShapeText, 0.0f);
                emit(bl, uvBl, kShapeText, 0.0f);
                emit(tr, uvTr, kShapeText, 0.0f);
                emit(tl, uvTl, kShapeText, 0.0f);
            }
            ++drawn;
        }
    }
    if (viewProj) {
        Flush(worldUi, worldRuns, *viewProj, true);
        Flush(worldOverUi, worldOverRuns, *viewProj, false);
    }
    // Maps one unit to one pixel with the origin at the bottom left: at 1920×1080 the point (960,
    // 540) lands in the middle of the screen. Elements with a z between -1000 and 1000 are kept,
    // the rest is clipped.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1000.0f, 1000.0f);
    Flush(screenUi, screenRuns, pixels, false);
    return drawn;
}

// Draws one batch in list order, switching textures only at runs. The runs must be ascending, must
// not overlap and must lie within the batch, as DrawUi builds them; otherwise the unsigned
// subtraction of `drawnTo` would wrap to a huge count. Blending and the depth mask are put back at
// the end, while the depth test and face culling stay as set here.
void GlOverlayPass::Flush(std::vector<UiGpuVertex>& batch, const std::vector<TextureRun>& runs, const glm::mat4& projection, bool depthTest) {
    if (batch.empty()) return;
    const DriverCallScope driver;
    GlProgram& p = *uiProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    // Sampler uniforms take the number of a texture unit, not a texture id.
    glUniform1i(p.Uniform("uAtlas"), kAtlasUnit);
    glUniform1i(p.Uniform("uImage"), kImageUnit);
    glActiveTexture(GL_TEXTURE0 + kImageUnit);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Elements never write depth, so overlapping ones in a canvas are layered by draw order alone,
    // even when the depth test hides them behind the scene.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiGpuVertex)), batch.data(), GL_STREAM_DRAW);
    // In order, so what is drawn later still covers what came before: the stretches between
    // textured images, then each textured image with its texture bound.
    std::size_t drawnTo = 0;
    auto draw = [](std::size_t first, std::size_t count) {
        if (count) glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    };
    // The atlas unit was made active last above; without this switch the loop would bind the
    // images over the glyph atlas, and text drawn after them would sample the wrong texture.
    if (!runs.empty()) glActiveTexture(GL_TEXTURE0 + kImageUnit);
    for (const TextureRun& run : runs) {
        // With 30 vertices and one run of 6 at 12, this draws 0 to 12, the run draws 12 to 18, and
        // the call after the loop draws 18 to 30. A run that starts where the last one ended
        // leaves a count of 0, which `draw` skips.
        draw(drawnTo, run.first - drawnTo);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        draw(run.first, run.count);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        drawnTo = run.first + run.count;
    }
    draw(drawnTo, batch.size() - drawnTo);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace pindrow
