// Mesh: editable geometry shared between renderers through std::shared_ptr — vertices,
// triangles, normals, two UV sets, optional vertex colours and named blend shapes with weighted
// frames. Every change bumps Version(), which is how the GPU backend knows to upload it again.
// A mesh may carry coarser stand-ins (levels of detail) for when it covers only a few pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bounds.h"
#include "platform/render/color.h"

namespace pindrow {

// One frame of a blend shape: offsets added to the base mesh at the frame's weight.
struct BlendShapeFrame {
    float weight = 100.0f;
    std::vector<glm::vec3> deltaVertices;
    std::vector<glm::vec3> deltaNormals;  // empty: normals are not moved
};

struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;  // ascending weights
};

class Mesh;

// A coarser version of a mesh and how far its surface strays from the full one at most, in the
// mesh's own units.
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float error = 0.0f;
};

class Mesh {
public:
    explicit Mesh(std::string name = "") : name(std::move(name)) {}

    std::string name;

    // --- Geometry ----------------------------------------------------------------------------
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    // Replaces the vertex positions and recomputes the bounds.
    void SetVertices(std::vector<glm::vec3> value);
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    // Three indices per triangle; the front is where cross(b − a, c − a) points.
    const std::vector<uint32_t>& Triangles() const { return triangles; }
    void SetTriangles(std::vector<uint32_t> value);
    const std::vector<glm::vec3>& Normals() const { return normals; }
    void SetNormals(std::vector<glm::vec3> value);
    // First and second texture coordinate sets.
    const std::vector<glm::vec2>& Uv() const { return uv; }
    void SetUv(std::vector<glm::vec2> value);
    const std::vector<glm::vec2>& Uv2() const { return uv2; }
    void SetUv2(std::vector<glm::vec2> value);
    // Per-vertex colours; empty means white everywhere.
    const std::vector<Color>& Colors() const { return colors; }
    void SetColors(std::vector<Color> value);
    // Removes all geometry and blend shapes (the name stays).
    void Clear();

    // Smooth normals: each vertex gets the area-weighted average of the faces that use it.
    void RecalculateNormals();
    // Recomputes the bounds from the vertices (SetVertices already does).
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }

    // True when every triangle index is in range and every optional array is empty or as long as
    // the vertices; otherwise `why` says what is wrong. The renderer draws only valid meshes.
    bool IsValid(std::string* why = nullptr) const;

    // --- Levels of detail ----------------------------------------------------------------------
    // Coarser versions, finest first, with ascending errors. The renderer draws the coarsest one
    // whose error covers at most about a pixel on screen. Any edit of the geometry drops them, as
    // they would no longer match.
    const std::vector<MeshLod>& Lods() const { return lods; }
    void SetLods(std::vector<MeshLod> value) { lods = std::move(value); }
    // The coarsest version whose error is at most `tolerance` (mesh units); this mesh when none is.
    const Mesh& LodWithin(float tolerance) const;

    // --- Blend shapes --------------------------------------------------------------------------
    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Adds a frame to the shape `shapeName` (creating the shape, which gets the next index).
    // Frame weights of one shape must ascend; `deltaVertices` (and `deltaNormals` when given) must
    // have one entry per vertex. Returns the shape's index, or -1 (misuse) when the frame is refused.
    int AddBlendShapeFrame(std::string_view shapeName, float frameWeight, std::vector<glm::vec3> deltaVertices,
                           std::vector<glm::vec3> deltaNormals = {});
    // The index of the shape called `shapeName`, or -1.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    // The shape at `index` (misuse when out of range).
    const BlendShape& GetBlendShape(int index) const;
    void ClearBlendShapes();
    // Writes into `out` the vertices and normals of this mesh deformed by `weights` (one per
    // shape, missing ones count 0). A weight below the first frame's scales that frame; between
    // frames the two are interpolated; beyond the last the last frame is scaled.
    void ApplyBlendShapes(std::span<const float> weights, std::vector<glm::vec3>& outVertices,
                          std::vector<glm::vec3>& outNormals) const;

    // Changes with every edit of the mesh. Versions come from one counter shared by all meshes,
    // so (address, version) never repeats even when a mesh is freed and another takes its place.
    uint64_t Version() const { return version; }

private:
    void Touch();

    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2;
    std::vector<Color> colors;
    std::vector<BlendShape> blendShapes;
    std::vector<MeshLod> lods;
    Bounds bounds;
    uint64_t version = NextVersion();
    static uint64_t NextVersion();
};

}  // namespace pindrow
