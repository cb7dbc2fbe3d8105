// LevelKit: what every level template of a scene shares — the primitive meshes and materials of
// the pickups, coins, obstacles, road and markers (placeholder shapes coloured per kind), and
// the run-out's step and diamond templates. Built once per scene in the asset container.
// Leans on the mesh builder, materials, physics colliders and the run-out components.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "content/levels/pickup_kind.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pindrow {

class Scene;
class LevelEndingMultipl;

class LevelKit {
public:
    // Builds the shared meshes, materials and run-out templates in `scene`'s asset container.
    explicit LevelKit(Scene& scene);

    // The mesh and the default material of a pickup kind.
    const std::shared_ptr<Mesh>& PickupMesh(PickupKind kind) const { return pickupMeshes[Index(kind)]; }
    const std::shared_ptr<Material>& PickupMaterial(PickupKind kind) const { return pickupMaterials[Index(kind)]; }
    // A shared opaque material of colour `color` (one per colour; pickups read their colour from it).
    std::shared_ptr<Material> Tinted(Color color);
    // The translucent panel behind a gate's pickup, one material per kind.
    const std::shared_ptr<Material>& PanelMaterial(PickupKind kind) const { return panelMaterials[Index(kind)]; }

    // A unit box, scaled into road pieces, panels, obstacles and markers.
    std::shared_ptr<Mesh> box;
    // The coin's disc.
    std::shared_ptr<Mesh> coinMesh;
    // Materials of the road, coins, fail obstacles, the goal line and the level-end arch.
    std::shared_ptr<Material> roadMaterial;
    std::shared_ptr<Material> coinMaterial;
    std::shared_ptr<Material> obstacleMaterial;
    std::shared_ptr<Material> goalMaterial;
    std::shared_ptr<Material> archMaterial;

    // The run-out's templates (inactive step root: copies are set up before their hooks run).
    Ref<LevelEndingMultipl> stepTemplate;
    Ref<GameObject> diamondTemplate;

private:
    static std::size_t Index(PickupKind kind) { return static_cast<std::size_t>(kind); }
    void BuildRunOutTemplates(Scene& scene);

    std::array<std::shared_ptr<Mesh>, kPickupKindCount> pickupMeshes;
    std::array<std::shared_ptr<Material>, kPickupKindCount> pickupMaterials;
    std::array<std::shared_ptr<Material>, kPickupKindCount> panelMaterials;
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> tinted;
};

}  // namespace pindrow
