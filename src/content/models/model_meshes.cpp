// The shaped meshes of the character models, made by moving the vertices of primitive meshes
// across their height.
#include "content/models/model_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh_builder.h"

namespace pindrow {

namespace {

// Scales x and z of every vertex of `mesh` by the taper at its height within [low, high].
std::shared_ptr<Mesh> TaperOne(const Mesh& mesh, float low, float high, glm::vec2 bottomScale, glm::vec2 topScale) {
    auto out = std::make_shared<Mesh>(mesh);
    const float span = high - low;
    std::vector<glm::vec3> vertices = mesh.Vertices();
    for (glm::vec3& v : vertices) {
        const float t = span > 0.0f ? std::clamp((v.y - low) / span, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 s = glm::mix(bottomScale, topScale, t);
        v.x *= s.x;
        v.z *= s.y;
    }
    out->SetVertices(std::move(vertices));
    out->RecalculateNormals();
    out->SetLods({});
    return out;
}

}  // namespace

std::shared_ptr<Mesh> ModelMeshes::Tapered(const Mesh& mesh, glm::vec2 bottomScale, glm::vec2 topScale) {
    // Every level is shaped against the full mesh's height, so they keep matching.
    const Bounds& bounds = mesh.GetBounds();
    auto out = TaperOne(mesh, bounds.min.y, bounds.max.y, bottomScale, topScale);
    // The taper stretches a level's error by at most the larger scale.
    const float stretch = std::max({bottomScale.x, bottomScale.y, topScale.x, topScale.y, 1.0f});
    std::vector<MeshLod> lods;
    for (const MeshLod& lod : mesh.Lods()) {
        lods.push_back({TaperOne(*lod.mesh, bounds.min.y, bounds.max.y, bottomScale, topScale), lod.error * stretch});
    }
    out->SetLods(std::move(lods));
    return out;
}

std::shared_ptr<Mesh> ModelMeshes::TaperedBox(glm::vec3 size, float bottomWidth, float bottomDepth, float radius, int segments) {
    auto box = MeshBuilder::RoundedBox(size, radius, segments);
    return Tapered(*box, {bottomWidth / size.x, bottomDepth / size.z}, {1.0f, 1.0f});
}

std::shared_ptr<Mesh> ModelMeshes::Frustum(float bottomRadius, float topRadius, float height, float depthScale, int segments) {
    // A unit-radius cylinder, scaled to each end's radius.
    auto cylinder = MeshBuilder::Cylinder(1.0f, height, segments);
    return Tapered(*cylinder, {bottomRadius, bottomRadius * depthScale}, {topRadius, topRadius * depthScale});
}

std::shared_ptr<Mesh> ModelMeshes::Pleated(const Mesh& mesh, int pleats, float depth) {
    auto out = std::make_shared<Mesh>(mesh);
    const Bounds& bounds = mesh.GetBounds();
    const float span = bounds.max.y - bounds.min.y;
    std::vector<glm::vec3> vertices = mesh.Vertices();
    for (glm::vec3& v : vertices) {
        const float down = span > 0.0f ? (bounds.max.y - v.y) / span : 1.0f;
        const float fold = 1.0f + depth * down * std::cos(static_cast<float>(pleats) * std::atan2(v.z, v.x));
        v.x *= fold;
        v.z *= fold;
    }
    out->SetVertices(std::move(vertices));
    out->RecalculateNormals();
    out->SetLods({});
    return out;
}

}  // namespace pindrow
