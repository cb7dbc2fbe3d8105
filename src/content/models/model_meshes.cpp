// The tapered shapes of the character models, made by scaling primitive meshes across their height.
#include "content/models/model_meshes.h"

#include <vector>

#include "platform/render/mesh_builder.h"

namespace pindrow {

std::shared_ptr<Mesh> ModelMeshes::Tapered(const Mesh& mesh, glm::vec2 bottomScale, glm::vec2 topScale) {
    auto out = std::make_shared<Mesh>(mesh);
    const Bounds& bounds = mesh.GetBounds();
    const float span = bounds.max.y - bounds.min.y;
    std::vector<glm::vec3> vertices = mesh.Vertices();
    for (glm::vec3& v : vertices) {
        const float t = span > 0.0f ? (v.y - bounds.min.y) / span : 0.0f;
        const glm::vec2 s = glm::mix(bottomScale, topScale, t);
        v.x *= s.x;
        v.z *= s.y;
    }
    out->SetVertices(std::move(vertices));
    out->RecalculateNormals();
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

}  // namespace pindrow
