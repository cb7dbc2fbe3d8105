// Primitive meshes. Round shapes are lathed around the y axis from profile strips: consecutive
// profile points are joined, separate strips give hard edges (a cylinder's rims), and a point of
// radius 0 closes the surface with a fan instead of degenerate triangles.
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pindrow {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
};

struct Builder {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }

    // Walking the profile, the outside lies where (dy, -dr) points, so strips run bottom to top
    // along side walls, inward across top caps and outward across bottom caps.
    void Lathe(const std::vector<ProfilePoint>& strip, int segments, float vFrom, float vTo) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const auto columns = static_cast<uint32_t>(segments + 1);
        for (std::size_t i = 0; i < strip.size(); ++i) {
            const ProfilePoint& p = strip[i];
            const float v = strip.size() > 1 ? vFrom + (vTo - vFrom) * static_cast<float>(i) / static_cast<float>(strip.size() - 1) : vFrom;
            for (int j = 0; j <= segments; ++j) {
                // The last column repeats the first exactly, so the seam closes without a gap.
                const float theta = j == segments ? 0.0f : 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
                const float c = std::cos(theta), s = std::sin(theta);
                Add({p.radius * c, p.y, p.radius * s}, glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)),
                    {static_cast<float>(j) / static_cast<float>(segments), v});
            }
        }
        for (std::size_t i = 0; i + 1 < strip.size(); ++i) {
            const bool lowerIsPoint = strip[i].radius == 0.0f;
            const bool upperIsPoint = strip[i + 1].radius == 0.0f;
            for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
                const uint32_t a = base + static_cast<uint32_t>(i) * columns + j;
                const uint32_t b = a + 1;
                const uint32_t d = a + columns;
                const uint32_t c = d + 1;
                if (!lowerIsPoint) triangles.insert(triangles.end(), {a, c, b});
                if (!upperIsPoint) triangles.insert(triangles.end(), {a, d, c});
            }
        }
    }

    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(uv);
        mesh->SetUv2(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

struct FaceAxes {
    glm::vec3 normal, u, v;  // u × v = normal, so (−u−v, u−v, u+v) faces outward
};

constexpr FaceAxes kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

float AlongAxis(glm::vec3 half, glm::vec3 axis) { return std::abs(glm::dot(half, axis)); }

// Grid coordinates across one side of half length `h`: dense over the rounded ends, plain in
// between. Endpoints are exactly ±h so neighbouring faces meet on identical points.
std::vector<float> RoundedCoordinates(float h, float r, int segments) {
    const float a = h - r;
    std::vector<float> out;
    for (int k = 0; k <= segments; ++k) out.push_back(-a - r * std::cos(static_cast<float>(k) / static_cast<float>(segments) * kPi * 0.5f));
    for (int k = a > 0.0f ? 0 : 1; k <= segments; ++k) out.push_back(a + r * std::sin(static_cast<float>(k) / static_cast<float>(segments) * kPi * 0.5f));
    out.front() = -h;
    out.back() = h;
    return out;
}


// Round shapes get coarser versions down to this many segments around.
constexpr int kLeastSegments = 4;

// `count` after `step` halvings, never below `least` nor above `count`.
int Halved(int count, int least, int step) { return std::min(count, std::max(least, count >> step)); }

// How far a flat face strays from a unit circle or sphere when it spans 2 × `halfAngle` radians one
// way and 2 × `otherHalfAngle` the other.
float Sag(float halfAngle, float otherHalfAngle = 0.0f) { return 1.0f - std::cos(halfAngle) * std::cos(otherHalfAngle); }

float HalfStep(int parts, float of) { return of / static_cast<float>(parts); }

// Coarser versions of a shape of `segments` around and `rings` along: both halved step by step,
// never below their least, until neither changes. make(s, q) builds one; error(s, q) is its error.
template <class Make, class Error>
std::vector<MeshLod> HalvingLods(int segments, int leastSegments, int rings, int leastRings, Make make, Error error) {
    std::vector<MeshLod> lods;
    for (int step = 1;; ++step) {
        const int s = Halved(segments, leastSegments, step), q = Halved(rings, leastRings, step);
        if (s == Halved(segments, leastSegments, step - 1) && q == Halved(rings, leastRings, step - 1)) break;
        lods.push_back({make(s, q), error(s, q)});
    }
    return lods;
}

std::shared_ptr<Mesh> SphereMesh(float radius, int segments, int rings) {
    std::vector<ProfilePoint> strip;
    for (int k = 0; k <= rings; ++k) {
        const float phi = -kPi * 0.5f + kPi * static_cast<float>(k) / static_cast<float>(rings);
        const bool pole = k == 0 || k == rings;
        strip.push_back({pole ? 0.0f : radius * std::cos(phi), radius * std::sin(phi), {pole ? 0.0f : std::cos(phi), std::sin(phi)}});
    }
    Builder b;
    b.Lathe(strip, segments, 0.0f, 1.0f);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> CapsuleMesh(float radius, float height, int segments, int rings) {
    const float c = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> strip;
    for (int k = 0; k <= rings; ++k) {
        const float phi = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(k) / static_cast<float>(rings);
        const bool pole = k == 0;
        strip.push_back({pole ? 0.0f : radius * std::cos(phi), -c + radius * std::sin(phi), {pole ? 0.0f : std::cos(phi), std::sin(phi)}});
    }
    // Without a straight middle the two equators coincide; join the hemispheres directly.
    for (int k = c > 0.0f ? 0 : 1; k <= rings; ++k) {
        const float phi = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(rings);
        const bool pole = k == rings;
        strip.push_back({pole ? 0.0f : radius * std::cos(phi), c + radius * std::sin(phi), {pole ? 0.0f : std::cos(phi), std::sin(phi)}});
    }
    Builder b;
    b.Lathe(strip, segments, 0.0f, 1.0f);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> CylinderMesh(float radius, float height, int segments) {
    const float h = height * 0.5f;
    Builder b;
    b.Lathe({{0.0f, -h, {0, -1}}, {radius, -h, {0, -1}}}, segments, 0.0f, 0.0f);
    b.Lathe({{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments, 0.0f, 1.0f);
    b.Lathe({{radius, h, {0, 1}}, {0.0f, h, {0, 1}}}, segments, 1.0f, 1.0f);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> ConeMesh(float radius, float height, int segments) {
    const float h = height * 0.5f;
    const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
    Builder b;
    b.Lathe({{0.0f, -h, {0, -1}}, {radius, -h, {0, -1}}}, segments, 0.0f, 0.0f);
    b.Lathe({{radius, -h, slant}, {0.0f, h, slant}}, segments, 0.0f, 1.0f);
    return b.Finish("Cone");
}

// A rounded box of half size `half` with 0 < `radius` <= the smallest half side.
std::shared_ptr<Mesh> RoundedBoxMesh(glm::vec3 half, float radius, int segments) {
    const glm::vec3 inner = half - glm::vec3(radius);
    Builder b;
    for (const FaceAxes& f : kFaces) {
        const std::vector<float> us = RoundedCoordinates(AlongAxis(half, f.u), radius, segments);
        const std::vector<float> vs = RoundedCoordinates(AlongAxis(half, f.v), radius, segments);
        const glm::vec3 centre = f.normal * AlongAxis(half, f.normal);
        const auto base = static_cast<uint32_t>(b.vertices.size());
        for (std::size_t j = 0; j < vs.size(); ++j) {
            for (std::size_t i = 0; i < us.size(); ++i) {
                const glm::vec3 p = centre + f.u * us[i] + f.v * vs[j];
                const glm::vec3 q = glm::clamp(p, -inner, inner);
                const glm::vec3 n = glm::normalize(p - q);
                b.Add(q + n * radius, n,
                      {static_cast<float>(i) / static_cast<float>(us.size() - 1), static_cast<float>(j) / static_cast<float>(vs.size() - 1)});
            }
        }
        const auto cols = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (uint32_t i = 0; i + 1 < cols; ++i) {
                const uint32_t a = base + j * cols + i;
                b.triangles.insert(b.triangles.end(), {a, a + 1, a + cols + 1, a, a + cols + 1, a + cols});
            }
        }
    }
    return b.Finish("RoundedBox");
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 half = size * 0.5f;
    for (const FaceAxes& f : kFaces) {
        const glm::vec3 c = f.normal * AlongAxis(half, f.normal);
        const glm::vec3 u = f.u * AlongAxis(half, f.u);
        const glm::vec3 v = f.v * AlongAxis(half, f.v);
        const uint32_t i0 = b.Add(c - u - v, f.normal, {0, 0});
        b.Add(c + u - v, f.normal, {1, 0});
        b.Add(c + u + v, f.normal, {1, 1});
        b.Add(c - u + v, f.normal, {0, 1});
        b.triangles.insert(b.triangles.end(), {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3});
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto mesh = SphereMesh(radius, segments, rings);
    mesh->SetLods(HalvingLods(
        segments, kLeastSegments, rings, 2, [&](int s, int q) { return SphereMesh(radius, s, q); },
        [&](int s, int q) { return radius * Sag(HalfStep(s, kPi), HalfStep(q, kPi * 0.5f)); }));
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    auto mesh = CapsuleMesh(radius, height, segments, rings);
    mesh->SetLods(HalvingLods(
        segments, kLeastSegments, rings, 1, [&](int s, int q) { return CapsuleMesh(radius, height, s, q); },
        [&](int s, int q) { return radius * Sag(HalfStep(s, kPi), HalfStep(q, kPi * 0.25f)); }));
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto mesh = CylinderMesh(radius, height, segments);
    mesh->SetLods(HalvingLods(
        segments, kLeastSegments, 1, 1, [&](int s, int) { return CylinderMesh(radius, height, s); },
        [&](int s, int) { return radius * Sag(HalfStep(s, kPi)); }));
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto mesh = ConeMesh(radius, height, segments);
    mesh->SetLods(HalvingLods(
        segments, kLeastSegments, 1, 1, [&](int s, int) { return ConeMesh(radius, height, s); },
        [&](int s, int) { return radius * Sag(HalfStep(s, kPi)); }));
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    const auto n = static_cast<uint32_t>(subdivisions);
    for (uint32_t j = 0; j <= n; ++j) {
        for (uint32_t i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n), t = static_cast<float>(j) / static_cast<float>(n);
            b.Add({(s - 0.5f) * width, 0.0f, (0.5f - t) * depth}, {0, 1, 0}, {s, t});
        }
    }
    for (uint32_t j = 0; j < n; ++j) {
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t a = j * (n + 1) + i;
            b.triangles.insert(b.triangles.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(glm::vec3 size, float radius, int segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) {
        auto box = Box(size);
        box->name = "RoundedBox";
        return box;
    }
    segments = std::max(segments, 1);
    auto mesh = RoundedBoxMesh(half, radius, segments);
    // Fewer steps around the edges, then a plain box: its corners stand (sqrt(3) - 1) radii off.
    std::vector<MeshLod> lods = HalvingLods(
        segments, 1, 1, 1, [&](int k, int) { return RoundedBoxMesh(half, radius, k); },
        [&](int k, int) { return radius * Sag(HalfStep(k, kPi * 0.25f), HalfStep(k, kPi * 0.25f)); });
    auto box = Box(size);
    box->name = "RoundedBox";
    lods.push_back({std::move(box), radius * (std::sqrt(3.0f) - 1.0f)});
    mesh->SetLods(std::move(lods));
    return mesh;
}

}  // namespace pindrow
