// MeshBuilder: the primitive meshes every model and prop is made of, built in code. All are
// centred on the origin with +y up, with outward normals and UVs in [0, 1]; all but the plane are
// closed. Every triangle (a, b, c) has cross(b − a, c − a) pointing outward, which the camera's
// left-handed view shows clockwise: the renderer treats clockwise as the front. Round shapes and
// rounded boxes come with coarser levels of detail (Mesh::Lods) for distant drawing. Leans on Mesh.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace pindrow {

class MeshBuilder {
public:
    // A box of `size`, four vertices per face (hard edges).
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    // A UV sphere; `segments` around (at least 3), `rings` from pole to pole (at least 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A capsule along y, `height` from tip to tip (at least 2 × radius); `rings` per hemisphere.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // A capped cylinder along y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A cone along y with its base at -height/2 and its tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A flat rectangle in the xz plane facing +y, split into `subdivisions` squares per side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // A box of `size` whose edges and corners are rounded with `radius` (clamped to half the
    // smallest side), `segments` steps per rounded edge.
    static std::shared_ptr<Mesh> RoundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.1f, int segments = 4);
};

}  // namespace pindrow
