// CannonMesh: a cylinder laid along +z and its radial swell.
#include "content/stages/cannon/cannon_mesh.h"

#include <utility>
#include <vector>

#include "platform/render/mesh_builder.h"

namespace pindrow {

std::shared_ptr<Mesh> CannonMesh::Build(float radius, float length, int segments) {
    std::shared_ptr<Mesh> mesh = MeshBuilder::Cylinder(radius, length, segments);
    mesh->name = "Cannon";
    // A quarter turn about x takes the cylinder's y axis to z (a rotation keeps the winding).
    std::vector<glm::vec3> vertices = mesh->Vertices();
    std::vector<glm::vec3> normals = mesh->Normals();
    for (glm::vec3& v : vertices) v = glm::vec3(v.x, -v.z, v.y + 0.5f * length);
    for (glm::vec3& n : normals) n = glm::vec3(n.x, -n.z, n.y);

    std::vector<glm::vec3> swell;
    swell.reserve(vertices.size());
    for (const glm::vec3& v : vertices) {
        const glm::vec2 around(v.x, v.y);
        const float r = glm::length(around);
        // The cap centres stay; the rim bulges, fully at the breech and by half at the muzzle.
        const float profile = 1.0f - 0.5f * glm::clamp(v.z / length, 0.0f, 1.0f);
        const glm::vec2 out = r > 1e-6f ? around / r * (radius * kSwell * profile) : glm::vec2(0.0f);
        swell.emplace_back(out.x, out.y, 0.0f);
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->AddBlendShapeFrame("Swell", 100.0f, std::move(swell));
    return mesh;
}

}  // namespace pindrow
