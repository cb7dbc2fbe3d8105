// Mesh upload: positions, normals, first UVs and colours interleaved in one buffer.
#include "platform/backend/gl_mesh_cache.h"

#include <cstddef>

#include "platform/core/log.h"

namespace pindrow {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
    if (entry.ebo) glDeleteBuffers(1, &entry.ebo);
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    entry.vao = entry.vbo = entry.ebo = 0;
}

GlMeshCache::Entry* GlMeshCache::Find(const Mesh& mesh, uint64_t frame, Log& log) {
    Entry& entry = entries[&mesh];
    entry.lastUsed = frame;
    if (entry.version != mesh.Version()) {
        entry.version = mesh.Version();
        std::string why;
        if (!mesh.IsValid(&why)) {
            if (!entry.invalidLogged) log.Warning("renderer: not drawing " + why);
            entry.invalidLogged = true;
            entry.indexCount = 0;
        } else {
            Upload(mesh, entry);
        }
    }
    return entry.indexCount == 0 ? nullptr : &entry;
}

GLsizei GlMeshCache::Prepare(const Mesh& mesh, uint64_t frame, Log& log) {
    const Entry* entry = Find(mesh, frame, log);
    return entry ? entry->indexCount : 0;
}

GLsizei GlMeshCache::Bind(const Mesh& mesh, uint64_t frame, Log& log) {
    const Entry* entry = Find(mesh, frame, log);
    if (!entry) return 0;
    glBindVertexArray(entry->vao);
    return entry->indexCount;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const auto& p = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& t = mesh.Uv();
    const auto& c = mesh.Colors();
    std::vector<Vertex>& vertices = staging;
    vertices.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        vertices[i] = {p[i], n.empty() ? glm::vec3(0, 1, 0) : n[i], t.empty() ? glm::vec2(0) : t[i], c.empty() ? glm::vec4(1) : c[i]};
    }
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    } else {
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    const auto& tri = mesh.Triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tri.size() * sizeof(uint32_t)), tri.data(), GL_STATIC_DRAW);
    entry.indexCount = static_cast<GLsizei>(tri.size());
    glBindVertexArray(0);
}

void GlMeshCache::Collect(uint64_t frame, uint64_t age) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.lastUsed + age < frame) {
            Release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pindrow
