// BlendMesh: morphs a shown mesh toward a second mesh with the same vertices by a blend factor,
// each time the B key goes down. Works on a private clone so the shared mesh stays as it was.
// Leans on meshes and their holders and the input snapshot.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/mesh.h"
#include "platform/core/behaviour.h"

namespace pindrow {

class BlendMesh : public Behaviour<BlendMesh> {
public:
    // The object whose shape is morphed.
    Ref<MeshRenderer> meshOne;
    // The target shape; at least as many vertices as meshOne's, in the same order.
    Ref<MeshRenderer> meshTwo;
    // Blend factor, clamped to [0, 1] where it is used.
    float blend = 0.0f;

    // Clones meshOne's mesh and shows the clone (the renderer's mesh becomes the clone).
    void OnStart() override;
    // On the frame the B key goes down: clone = start + (second − start) × blend.
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

    // The working copy meshOne shows ("clone"); null before start.
    const std::shared_ptr<Mesh>& ClonedMesh() const { return clonedMesh; }
    const std::vector<glm::vec3>& StartVertices() const { return startVertices; }

private:
    std::shared_ptr<Mesh> clonedMesh;
    std::vector<glm::vec3> startVertices;
    std::vector<glm::vec3> modifiedVertices;
};

}  // namespace pindrow
