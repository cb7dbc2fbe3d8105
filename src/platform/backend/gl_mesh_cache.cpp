// Mesh upload: positions, normals, first UVs and colours interleaved in one buffer.
#include "platform/backend/gl_mesh_cache.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/backend/driver_call_scope.h"
#include "platform/core/log.h"

namespace pindrow {

namespace {
// Room for the meshes of a level and the next one's, so the table is not rehashed in play.
constexpr std::size_t kExpectedMeshes = 2048;
// Nodes made up front for the meshes that first appear in play, before any copy was released.
constexpr std::uintptr_t kWarmNodes = 1024;
}  // namespace

// Fills the spare list with ready-made map nodes by building a throwaway map and extracting its
// nodes one by one, so Find can add its first new meshes without a node allocation.
GlMeshCache::GlMeshCache() {
    entries.reserve(kExpectedMeshes);
    // This capacity is also the limit Collect checks before it keeps another released node.
    spare.reserve(kExpectedMeshes);
    // The keys only give each node its own slot while it is made; they are never looked up.
    Entries warm;
    warm.reserve(kWarmNodes);
    for (std::uintptr_t i = 1; i <= kWarmNodes; ++i) warm.emplace(reinterpret_cast<const Mesh*>(i), Entry{});
    while (!warm.empty()) spare.push_back(warm.extract(warm.begin()));
}

// Needs the GL context still current. Nodes in the spare list own no GL objects, since Collect
// releases an entry before moving its node there.
GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
    const DriverCallScope driver;
    if (entry.ebo) glDeleteBuffers(1, &entry.ebo);
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    entry.vao = entry.vbo = entry.ebo = 0;
}

// Gets or creates the entry, stamps it as used this frame, and uploads only when the version
// differs. The returned pointer survives a rehash but not the entry's removal by Collect.
GlMeshCache::Entry* GlMeshCache::Find(const Mesh& mesh, uint64_t frame, Log& log) {
    auto it = entries.find(&mesh);
    if (it == entries.end()) {
        if (spare.empty()) {
            it = entries.emplace(&mesh, Entry{}).first;
        } else {
            Entries::node_type node = std::move(spare.back());
            spare.pop_back();
            node.key() = &mesh;
            // Clears the previous mesh's version, count and logged flag, so the reused node
            // behaves like a new one.
            node.mapped() = Entry{};
            it = entries.insert(std::move(node)).position;
        }
    }
    Entry& entry = it->second;
    entry.lastUsed = frame;
    // A fresh entry holds version 0, so a nonzero mesh version triggers the first upload.
    if (entry.version != mesh.Version()) {
        // Recorded before the validity check, so an invalid mesh is not checked again until its
        // version changes.
        entry.version = mesh.Version();
        std::string why;
        if (!mesh.IsValid(&why)) {
            if (!entry.invalidLogged) log.Warning("renderer: not drawing " + why);
            entry.invalidLogged = true;
            // A zero count makes Find return null; buffers from an earlier valid version stay for
            // the next upload.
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
    const DriverCallScope driver;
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
        // Missing streams get defaults: an upward normal, zero UV and white.
        vertices[i] = {p[i], n.empty() ? glm::vec3(0, 1, 0) : n[i], t.empty() ? glm::vec2(0) : t[i], c.empty() ? glm::vec4(1) : c[i]};
    }
    const DriverCallScope driver;
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        // The vertex array remembers this element buffer binding, so the else branch below need
        // not repeat it.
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
        // The array buffer binding is not part of the vertex array's state, so it must be set
        // again before the data call.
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
        // With age 120, a copy last used in frame 100 survives frame 220 and goes in 221. Adding
        // rather than subtracting avoids unsigned wraparound while frame is below age.
        if (it->second.lastUsed + age < frame) {
            Release(it->second);
            // Taken first, because extracting or erasing the node invalidates the iterator.
            auto next = std::next(it);
            if (spare.size() < spare.capacity()) {
                spare.push_back(entries.extract(it));
            } else {
                entries.erase(it);
            }
            it = next;
        } else {
            ++it;
        }
    }
}

}  // namespace pindrow
