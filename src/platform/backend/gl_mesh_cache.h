// GlMeshCache: GPU copies of meshes, uploaded on first draw and again whenever the mesh's
// version changes; copies unused for a while are released. Keyed by the mesh's address and
// version, which never repeat together. Needs a current GL context. Leans on Mesh and libepoxy.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl_api.h"

#include "platform/render/mesh.h"

namespace pindrow {

class Log;

class GlMeshCache {
public:
    // Vertex attribute slots the shaders use.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
    // Per-instance slots of the lit shader: the model matrix takes four, the normal matrix three.
    static constexpr GLuint kModel = 4, kNormalMatrix = 8, kBaseColor = 11, kFlags = 12;

    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds the GPU copy of `mesh` (uploading it when new or changed) and returns its index
    // count; 0 (nothing bound) for an empty or invalid mesh, which is logged once to `log`.
    GLsizei Bind(const Mesh& mesh, uint64_t frame, Log& log);
    // As Bind, but only makes sure the GPU copy is current and returns its index count (0 for an
    // empty or invalid mesh); binds nothing.
    GLsizei Prepare(const Mesh& mesh, uint64_t frame, Log& log);
    // Binds the copy of a mesh that Prepare found drawable this frame.
    void BindPrepared(const Mesh& mesh) const { glBindVertexArray(entries.at(&mesh).vao); }
    // Releases copies not drawn since `frame` − `age`.
    void Collect(uint64_t frame, uint64_t age);
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        bool invalidLogged = false;
    };
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    Entry* Find(const Mesh& mesh, uint64_t frame, Log& log);

    using Entries = std::unordered_map<const Mesh*, Entry>;
    Entries entries;
    // Map nodes of released copies, reused for the next new meshes (a level change replaces
    // hundreds), so drawing a new mesh does not allocate once the cache has warmed up.
    std::vector<Entries::node_type> spare;
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        glm::vec4 color;
    };
    std::vector<Vertex> staging;  // reused so meshes edited every frame do not allocate
};

}  // namespace pindrow
