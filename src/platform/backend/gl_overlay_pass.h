// GlOverlayPass: what is drawn after the meshes — particles as camera-facing (or stretched)
// quads, and the user interface (images with their fill and sprite shapes, text from the glyph
// atlas), world-space canvases in the 3D view (hidden behind nearer geometry, except canvases
// with a positive sorting order, such as the meter above the head, which float over the scene)
// and screen-space canvases on top of everything. Images with a named texture sample it from the
// scene's TextureStore, uploaded whenever the store changes; a name it does not hold draws as the
// image's colour. Vertices are built on the CPU each frame into reused buffers.
// Leans on particles, UI, text, the texture store and libepoxy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl_api.h"
#include <glm/glm.hpp>

#include "platform/ui/ui_system.h"

namespace pindrow {

class Camera;
class GlProgram;
class ParticleSystem;
struct UiVertex;
class RenderSettings;
class Scene;
class TextureStore;

class GlOverlayPass {
public:
    GlOverlayPass();
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    // Compiles the shaders, uploads the glyph atlas; false with `error` on failure.
    bool Build(std::string& error);
    // Draws every live particle of the enabled particle systems; returns how many.
    int DrawParticles(Scene& scene, const Camera& camera, const glm::mat4& view, const glm::mat4& viewProj,
                      const RenderSettings* settings);
    // Draws the UI draw list; world-space canvases need `viewProj` (skipped without a camera):
    // first the depth-tested ones, then those with sortingOrder > 0 without the depth test, then
    // the screen-space canvases.
    // Returns the number of elements drawn.
    int DrawUi(Scene& scene, const glm::mat4* viewProj, glm::ivec2 size);

private:
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec3 uv;  // z: 1 for a soft round sprite, 0 for a full quad
        glm::vec4 color;
    };
    struct UiGpuVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 shape;  // kind, half width, half height, corner radius or ring thickness
        glm::vec2 local;  // position relative to the element's centre
    };
    // A stretch of a batch's vertices that samples one named texture.
    struct TextureRun {
        std::size_t first = 0;
        std::size_t count = 0;
        GLuint texture = 0;
    };
    struct UploadedTexture {
        GLuint id = 0;
        uint64_t version = 0;
    };
    // Uploads what the store added or replaced since the last call and drops what it removed.
    void SyncTextures(const TextureStore* store);
    // The GL texture of `name`, or 0 when the store holds none.
    GLuint TextureOf(const std::string& name) const;
    void Flush(std::vector<UiGpuVertex>& batch, const std::vector<TextureRun>& runs, const glm::mat4& projection, bool depthTest);
    // Adds the camera-facing (or stretched) quads of one system's live particles.
    void AppendParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up, glm::vec3 eye, int& drawn);

    std::unique_ptr<GlProgram> particleProgram;
    std::unique_ptr<GlProgram> uiProgram;
    GLuint particleVao = 0, particleVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint atlasTexture = 0;
    GLuint whiteTexture = 0;  // bound where no named texture is sampled
    std::map<std::string, UploadedTexture, std::less<>> textures;
    uint64_t syncedChanges = 0;
    const TextureStore* syncedStore = nullptr;
    std::vector<ParticleVertex> particleVertices;
    std::vector<UiGpuVertex> worldUi;
    std::vector<UiGpuVertex> worldOverUi;  // world-space canvases drawn over the scene
    std::vector<UiGpuVertex> screenUi;
    std::vector<TextureRun> worldRuns, worldOverRuns, screenRuns;
    std::vector<UiVertex> imageVertices;  // one image's mesh at a time, in the UI layer's format
    std::vector<UiDrawItem> uiItems;      // this frame's draw list, reused
};

}  // namespace pindrow
