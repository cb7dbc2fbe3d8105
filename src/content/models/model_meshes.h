// ModelMeshes: the shapes the character models need beyond the primitive meshes — a box, cylinder
// or capsule that narrows from one end to the other (the V torso, the hips, the thighs, the flared
// skirt) and a pleated hem. Leans on Mesh and MeshBuilder.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace pindrow {

class ModelMeshes {
public:
    // A copy of `mesh` whose x and z are scaled by `bottomScale` at its lowest point and by
    // `topScale` at its highest, linearly in between; normals are recomputed. The winding stays,
    // so the front faces stay outward for positive scales. The mesh's coarser levels of detail are
    // shaped the same way and carried over.
    static std::shared_ptr<Mesh> Tapered(const Mesh& mesh, glm::vec2 bottomScale, glm::vec2 topScale);
    // A rounded box `size` wide at the top narrowing to `bottomWidth` × `bottomDepth` at the bottom.
    static std::shared_ptr<Mesh> TaperedBox(glm::vec3 size, float bottomWidth, float bottomDepth, float radius, int segments);
    // A closed truncated cone along y: radius `bottomRadius` at -height/2, `topRadius` at +height/2,
    // its z squeezed by `depthScale`.
    static std::shared_ptr<Mesh> Frustum(float bottomRadius, float topRadius, float height, float depthScale, int segments);
    // A copy of `mesh` (a shape around the y axis) folded into `pleats` pleats: each vertex moves
    // out and in around the axis by up to `depth` × its distance from it, nothing at the top and
    // fully at the bottom. Without coarser levels: they would be too coarse for the folds.
    static std::shared_ptr<Mesh> Pleated(const Mesh& mesh, int pleats, float depth);
};

}  // namespace pindrow
