// MeshRenderer: draws a shared mesh with a material on its object. The shared material is the
// asset; GetMaterial() gives this renderer its own copy on first access, so changing it leaves the
// asset and every other renderer alone. Copies of the component share the assets and start
// without an own instance. Leans on Mesh, Material and the core component model.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pindrow {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    // Shows `mesh` with `material` (either may be null: nothing is drawn).
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : sharedMesh(std::move(mesh)), sharedMaterial(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other) : Behaviour(other), sharedMesh(other.sharedMesh), sharedMaterial(other.sharedMaterial) {}

    // The mesh shown, shared with whoever else holds it. Edit it through SetSharedMesh or the
    // Mesh setters (edits reach every renderer of the mesh).
    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh = std::move(mesh); }

    // The material asset (never this renderer's own instance).
    const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial; }
    // Replaces the asset and drops this renderer's own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: made as a copy of the shared one on first access (a default
    // white material when there is none) and kept until SetSharedMaterial. The reference stays
    // valid while the component lives and the instance is not dropped.
    Material& GetMaterial() { return *GetMaterialInstance(); }
    // The same own instance as a shared handle, for records that keep pointing at it (a look
    // whose hair colour is read through the renderer's material).
    const std::shared_ptr<Material>& GetMaterialInstance();
    // True once GetMaterial made the own instance.
    bool HasOwnMaterial() const { return ownMaterial != nullptr; }
    // What is drawn: the own instance when there is one, else the shared asset; may be null.
    const Material* DrawnMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }

    // The mesh the GPU draws this frame (a skinned renderer's deformed copy); may be null.
    virtual const Mesh* DrawnMesh() { return sharedMesh.get(); }

private:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Material> sharedMaterial;
    std::shared_ptr<Material> ownMaterial;
};

}  // namespace pindrow
