// CPU blend shapes for skinned renderers.
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/check.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pindrow {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const Mesh* mesh = SharedMesh().get();
    if (!mesh || index < 0 || index >= mesh->BlendShapeCount()) {
        MisuseIgnored(&GetLog(), "SkinnedMeshRenderer::SetBlendShapeWeight: the mesh has no blend shape with that index");
        return;
    }
    // The list grows only as far as the highest index set: index 3 on an empty list gives four
    // entries, the first three at 0.
    if (static_cast<std::size_t>(index) >= weights.size()) weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    // An equal weight leaves the flag alone, so setting the same value every frame does not make
    // DeformedMesh blend again.
    if (weights[static_cast<std::size_t>(index)] == weight) return;
    weights[static_cast<std::size_t>(index)] = weight;
    weightsChanged = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // A valid shape whose weight was never stored also lands here and reads as 0.
    if (index < 0 || static_cast<std::size_t>(index) >= weights.size()) return 0.0f;
    return weights[static_cast<std::size_t>(index)];
}

const Mesh* SkinnedMeshRenderer::DeformedMesh() {
    const Mesh* source = SharedMesh().get();
    if (!source) return nullptr;
    // Both tests are needed: the pointer catches a swapped mesh, the version an edit to the same
    // one.
    const bool sourceChanged = source != deformedFrom || source->Version() != deformedFromVersion;
    if (!deformed) deformed = std::make_shared<Mesh>();
    if (sourceChanged) {
        deformed->name = source->name + " (Deformed)";
        deformed->SetTriangles(source->Triangles());
        deformed->SetUv(source->Uv());
        deformed->SetUv2(source->Uv2());
        deformed->SetColors(source->Colors());
    }
    // A weight change alone replaces only positions and normals; triangles, UVs and colours stay
    // from the last source change.
    if (sourceChanged || weightsChanged) {
        std::vector<glm::vec3> v, n;
        source->ApplyBlendShapes(weights, v, n);
        deformed->SetVertices(std::move(v));
        deformed->SetNormals(std::move(n));
        deformedFrom = source;
        deformedFromVersion = source->Version();
        weightsChanged = false;
    }
    return deformed.get();
}

}  // namespace pindrow
