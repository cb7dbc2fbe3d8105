// SkinnedMeshRenderer: a mesh renderer whose mesh is deformed on the CPU by blend shape weights
// (0 to 100 for a shape's full frame). The deformed copy is rebuilt lazily when a weight or the
// shared mesh changes; the shared mesh itself is never touched. Leans on MeshRenderer and Mesh.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace pindrow {

class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer, MeshRenderer> {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : Behaviour(std::move(mesh), std::move(material)) {}
    // A copy keeps the weights and builds its own deformed mesh.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) : Behaviour(other), weights(other.weights) {}

    // Sets the weight of blend shape `index` of the shared mesh; an index the mesh does not have
    // is misuse and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // The weight of shape `index` (0 when never set or out of range).
    float GetBlendShapeWeight(int index) const;

    // The shared mesh with the current weights applied. Owned by this renderer; valid until the
    // next weight or mesh change. Null when there is no shared mesh.
    const Mesh* DeformedMesh();
    const Mesh* DrawnMesh() override { return DeformedMesh(); }

private:
    std::vector<float> weights;
    std::shared_ptr<Mesh> deformed;
    const Mesh* deformedFrom = nullptr;
    uint64_t deformedFromVersion = 0;
    bool weightsChanged = true;
};

}  // namespace pindrow
