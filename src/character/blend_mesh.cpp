// The mesh morph. The blend always starts from the start positions, so the same factor always
// gives the same shape; normals, triangles and texture coordinates are left alone.
#include "character/blend_mesh.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace pindrow {

void BlendMesh::VisitRefs(RefVisitor& visitor) {
    visitor(meshOne);
    visitor(meshTwo);
}

void BlendMesh::OnStart() {
    MeshRenderer* one = meshOne.Get();
    if (!one || !one->SharedMesh()) {
        GetLog().Warning("BlendMesh on '" + GetObject().Name() + "': meshOne has no mesh; nothing to morph");
        return;
    }
    const Mesh& shown = *one->SharedMesh();
    startVertices = shown.Vertices();
    clonedMesh = std::make_shared<Mesh>("clone");
    clonedMesh->SetVertices(shown.Vertices());
    clonedMesh->SetTriangles(shown.Triangles());
    clonedMesh->SetNormals(shown.Normals());
    clonedMesh->SetUv(shown.Uv());
    clonedMesh->SetUv2(shown.Uv2());
    one->SetSharedMesh(clonedMesh);
    modifiedVertices.assign(static_cast<std::size_t>(clonedMesh->VertexCount()), glm::vec3(0.0f));
}

void BlendMesh::OnFrame() {
    Input* input = GetScene().GetSystem<Input>();
    if (!input || !input->GetKeyDown(Key::B) || !clonedMesh) return;
    MeshRenderer* one = meshOne.Get();
    MeshRenderer* two = meshTwo.Get();
    if (!one || !two || !two->SharedMesh()) return;
    const std::vector<glm::vec3>& target = two->SharedMesh()->Vertices();
    const float t = std::clamp(blend, 0.0f, 1.0f);
    // A second mesh with fewer vertices (or a clone of other size) is a content fault: blend
    // what both hold instead of reading past the end.
    const std::size_t n = std::min({startVertices.size(), target.size(), modifiedVertices.size()});
    for (std::size_t j = 0; j < n; ++j) modifiedVertices[j] = startVertices[j] + (target[j] - startVertices[j]) * t;
    clonedMesh->SetVertices(modifiedVertices);
    if (one->SharedMesh() != clonedMesh) one->SetSharedMesh(clonedMesh);
}

}  // namespace pindrow
