// Mesh editing, normals, bounds and the CPU blend-shape evaluation.
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/core/check.h"

namespace pindrow {

// Edits the mesh arrays, derives normals and bounds from them, and blends weighted shape frames on
// the CPU. The setters store their data and then call Touch, which takes a fresh number from
// NextVersion. They do not compare array lengths, so arrays may disagree while a mesh is being
// built; IsValid checks the finished result. ApplyBlendShapes leaves the mesh itself unchanged and
// writes to the caller's vectors.
uint64_t Mesh::NextVersion() {
    // Only an identity source for GPU caches; no behaviour depends on its value.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

void Mesh::Touch() {
    version = NextVersion();
    // Levels of detail have to be set after the last edit, since each setter ends here and would
    // drop them.
    lods.clear();
}

void Mesh::SetVertices(std::vector<glm::vec3> value) {
    vertices = std::move(value);
    RecalculateBounds();
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> value) {
    triangles = std::move(value);
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> value) {
    normals = std::move(value);
    Touch();
}

void Mesh::SetUv(std::vector<glm::vec2> value) {
    uv = std::move(value);
    Touch();
}

void Mesh::SetUv2(std::vector<glm::vec2> value) {
    uv2 = std::move(value);
    Touch();
}

void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    Touch();
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    blendShapes.clear();
    bounds = {};
    Touch();
}

const Mesh& Mesh::LodWithin(float tolerance) const {
    const Mesh* chosen = this;
    // The walk stops at the first entry that does not fit, so it relies on ascending errors. With
    // errors 0.1, 0.5 and 2.0, a tolerance of 1.0 picks the second, and 0.05 returns this mesh.
    for (const MeshLod& lod : lods) {
        if (!lod.mesh || lod.error > tolerance) break;
        chosen = lod.mesh.get();
    }
    return *chosen;
}

void Mesh::RecalculateNormals() {
    // Faces are summed per index, so a vertex shared by two faces is smoothed, while copies at the
    // same position keep separate normals and a hard edge.
    std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0.0f));
    const std::size_t n = vertices.size();
    // The bound leaves out a trailing incomplete triangle, so this also runs on an index list that
    // IsValid would refuse.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area, which gives the area weighting for free.
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (auto& s : sum) {
        const float len = glm::length(s);
        // Vertices no face uses, or whose faces cancel out, have a sum near zero; they point
        // straight up instead of dividing by zero.
        s = len > 1e-20f ? s / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals = std::move(sum);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    bounds.min = bounds.max = vertices.front();
    for (const auto& v : vertices) {
        bounds.min = glm::min(bounds.min, v);
        bounds.max = glm::max(bounds.max, v);
    }
}

bool Mesh::IsValid(std::string* why) const {
    auto fail = [&](std::string text) {
        if (why) *why = "mesh \"" + name + "\": " + text;
        return false;
    };
    const std::size_t n = vertices.size();
    if (triangles.size() % 3 != 0) return fail("triangle index count is not a multiple of 3");
    for (uint32_t i : triangles) {
        if (i >= n) return fail("triangle index " + std::to_string(i) + " beyond " + std::to_string(n) + " vertices");
    }
    if (!normals.empty() && normals.size() != n) return fail("normal count differs from vertex count");
    if (!uv.empty() && uv.size() != n) return fail("uv count differs from vertex count");
    if (!uv2.empty() && uv2.size() != n) return fail("uv2 count differs from vertex count");
    if (!colors.empty() && colors.size() != n) return fail("colour count differs from vertex count");
    return true;
}

int Mesh::AddBlendShapeFrame(std::string_view shapeName, float frameWeight, std::vector<glm::vec3> deltaVertices,
                             std::vector<glm::vec3> deltaNormals) {
    if (deltaVertices.size() != vertices.size() || (!deltaNormals.empty() && deltaNormals.size() != vertices.size())) {
        MisuseIgnored(nullptr, "Mesh::AddBlendShapeFrame: the deltas need one entry per vertex of the mesh");
        return -1;
    }
    int index = GetBlendShapeIndex(shapeName);
    if (index < 0) {
        blendShapes.push_back(BlendShape{std::string(shapeName), {}});
        index = BlendShapeCount() - 1;
    }
    auto& frames = blendShapes[static_cast<std::size_t>(index)].frames;
    // Equal weights are refused too, because ApplyBlendShapes divides by the gap between
    // neighbouring frames.
    if (!frames.empty() && frameWeight <= frames.back().weight) {
        MisuseIgnored(nullptr, "Mesh::AddBlendShapeFrame: frame weights of a shape must ascend");
        return -1;
    }
    if (frameWeight == 0.0f) {
        MisuseIgnored(nullptr, "Mesh::AddBlendShapeFrame: a frame weight of 0 cannot be scaled; use a positive weight");
        return -1;
    }
    frames.push_back(BlendShapeFrame{frameWeight, std::move(deltaVertices), std::move(deltaNormals)});
    Touch();
    return index;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

const BlendShape& Mesh::GetBlendShape(int index) const {
    if (index < 0 || index >= BlendShapeCount()) MisuseFatal("Mesh::GetBlendShape: index out of range");
    return blendShapes[static_cast<std::size_t>(index)];
}

void Mesh::ClearBlendShapes() {
    blendShapes.clear();
    Touch();
}

void Mesh::ApplyBlendShapes(std::span<const float> weights, std::vector<glm::vec3>& outVertices,
                            std::vector<glm::vec3>& outNormals) const {
    outVertices = vertices;
    outNormals = normals;
    const bool moveNormals = outNormals.size() == vertices.size();
    auto add = [&](const BlendShapeFrame& f, float scale) {
        if (scale == 0.0f) return;
        for (std::size_t v = 0; v < outVertices.size() && v < f.deltaVertices.size(); ++v) outVertices[v] += f.deltaVertices[v] * scale;
        if (moveNormals && !f.deltaNormals.empty()) {
            for (std::size_t v = 0; v < outNormals.size(); ++v) outNormals[v] += f.deltaNormals[v] * scale;
        }
    };
    for (std::size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
        const float w = weights[s];
        const auto& frames = blendShapes[s].frames;
        if (w == 0.0f || frames.empty()) continue;
        // Outside the range of frames a single one is scaled in proportion, without a cap: with
        // one frame at 100, a weight of 25 adds a quarter of its deltas and 150 adds one and a
        // half times.
        if (w <= frames.front().weight) {
            add(frames.front(), w / frames.front().weight);
        } else if (w >= frames.back().weight) {
            add(frames.back(), w / frames.back().weight);
        } else {
            // The weight is below the last frame's here, so the search ends before k + 1 passes
            // the end. With frames at 50 and 100, a weight of 75 gives k = 0 and t = 0.5, half of
            // each.
            std::size_t k = 0;
            while (frames[k + 1].weight <= w) ++k;
            const float t = (w - frames[k].weight) / (frames[k + 1].weight - frames[k].weight);
            add(frames[k], 1.0f - t);
            add(frames[k + 1], t);
        }
    }
    // Normalising waits until all shapes are added, so their offsets combine at full scale; a
    // normal that cancelled out to almost nothing stays as it is.
    if (moveNormals) {
        for (auto& n : outNormals) {
            const float len = glm::length(n);
            if (len > 1e-20f) n /= len;
        }
    }
}

}  // namespace pindrow
