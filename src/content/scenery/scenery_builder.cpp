// Scenery built in code: placement drawn from the seed, shared meshes and materials per build.
#include "content/scenery/scenery_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"

namespace pindrow {

namespace {

// A small deterministic generator (SplitMix64), so placement is the same on every platform.
class SceneryRandom {
public:
    // The multiplication wraps modulo 2^64 and its factor is odd, so different seeds always give
    // different starting states, and the added constant keeps seed 0 from starting at zero.
    explicit SceneryRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // In [0, 1).
    float Next() {
        // Every draw moves the state on by the same step, so a result depends on how many draws
        // came before it. Adding or removing one draw in a builder shifts everything that builder
        // places afterwards.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, which a float holds exactly; the largest result is (2^24 - 1) /
        // 2^24, so 1 is never returned.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint64_t state;
};

// The track's points, or the origin alone when there are none.
std::vector<glm::vec2> TrackOrOrigin(const SceneryParams& params) {
    // Returns a copy that is never empty, which PickSpot and DistanceToTrack rely on when they
    // read the first point or size() - 1.
    return params.track.empty() ? std::vector<glm::vec2>{glm::vec2(0.0f)} : params.track;
}

// Distance from `p` to the track's centre line (to its one point, when it has one).
float DistanceToTrack(const std::vector<glm::vec2>& track, glm::vec2 p) {
    float best = glm::distance(p, track.front());
    for (std::size_t i = 1; i < track.size(); ++i) {
        const glm::vec2 a = track[i - 1], ab = track[i] - a;
        const float length2 = glm::dot(ab, ab);
        // Projects `p` onto the segment and clamps to its ends. With a = (0, 0), the next point
        // (10, 0) and p = (13, 4), t is 1.3 clamped to 1, so the distance is 5. A segment of no
        // length uses t = 0, which avoids dividing by zero.
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

// The direction of the track at point i, of length 1 ((0, 1) for a track of one point).
glm::vec2 TangentAt(const std::vector<glm::vec2>& track, std::size_t i) {
    if (track.size() < 2) return {0.0f, 1.0f};
    // Takes the difference of the two neighbours, so a corner gets a direction between its
    // segments: for (0, 0), (0, 10), (10, 10) the middle point gives about (0.71, 0.71). The ends
    // use their single segment.
    const glm::vec2 d = track[std::min(i + 1, track.size() - 1)] - track[i == 0 ? 0 : i - 1];
    const float length = glm::length(d);
    // Neighbours at the same place, as where a track doubles straight back, have no direction
    // between them, so the fixed one is used.
    return length > 0.0f ? d / length : glm::vec2(0.0f, 1.0f);
}

// A spot `near` to `near` + `spread` from the track on either side, at least `near` from every
// part of it; false when a few tries found none (a track that winds back on itself).
bool PickSpot(SceneryRandom& rng, const std::vector<glm::vec2>& track, float near, float spread, glm::vec2& out) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Picks a track point, not a length along the track, so stretches with closely set points
        // attract more scenery. The cap keeps the index within the list.
        const auto i = std::min(static_cast<std::size_t>(rng.Next() * static_cast<float>(track.size())), track.size() - 1);
        const glm::vec2 t = TangentAt(track, i);
        const glm::vec2 side = glm::vec2(t.y, -t.x) * (rng.Next() < 0.5f ? -1.0f : 1.0f);
        // Goes sideways by `near` to `near` + `spread`, then along the track by up to half of
        // `spread` either way. For near 45 and spread 120 that is 45 to 165 out and up to 60
        // along.
        const glm::vec2 p = track[i] + side * rng.Range(near, near + spread) + t * rng.Range(-spread, spread) * 0.5f;
        // The offset was measured from one point only, and another bend may pass closer, so the
        // candidate is checked against the whole track.
        if (DistanceToTrack(track, p) >= near) {
            out = p;
            return true;
        }
    }
    // `out` is left unwritten here, so callers must skip the piece when the result is false.
    return false;
}

// A spot `near` to `near` + `spread` from the vista's eye, inside its wedge of view.
glm::vec2 PickVistaSpot(SceneryRandom& rng, const SceneryParams& params, float near, float spread) {
    const float length = glm::length(params.vistaForward);
    const glm::vec2 forward = length > 0.0f ? params.vistaForward / length : glm::vec2(0.0f, 1.0f);
    const float angle = glm::radians(rng.Range(-params.vistaAngle, params.vistaAngle));
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns `forward` by the drawn angle, keeping its length of 1: (0, 1) turned by 30 degrees
    // becomes about (0.5, 0.87).
    const glm::vec2 direction(forward.x * c + forward.y * s, -forward.x * s + forward.y * c);
    return params.vistaEye + direction * rng.Range(near, near + spread);
}

// A spot for one piece of scenery: in the vista's wedge, or beside the track (see PickSpot).
bool PickSceneSpot(SceneryRandom& rng, const SceneryParams& params, const std::vector<glm::vec2>& track, float near, float spread,
                   glm::vec2& out) {
    // With a vista the track is ignored and a spot is always found, so no piece is dropped; beside
    // a track some may be.
    if (!params.vista) return PickSpot(rng, track, near, spread, out);
    out = PickVistaSpot(rng, params, near, spread);
    return true;
}

// Makes one material for a whole kind of scenery. The objects share it by pointer, so a later
// change to it shows on all of them.
std::shared_ptr<Material> Scenic(const std::string& name, Color color, Shading shading = Shading::Lit) {
    auto m = std::make_shared<Material>(name, color);
    m->shading = shading;
    m->castsShadows = false;
    return m;
}

// Winds each triangle so it faces up (+y), which the renderer's culling keeps.
void FaceUp(const std::vector<glm::vec3>& v, std::vector<uint32_t>& triangles) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3 a = v[triangles[i]], b = v[triangles[i + 1]], c = v[triangles[i + 2]];
        // The y of the cross product tells which way the triangle faces. For (0, 0, 0), (1, 0, 0),
        // (0, 0, 1) it is -1, so two corners are swapped; a triangle without area gives 0 and
        // stays as it is.
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(triangles[i + 1], triangles[i + 2]);
    }
}

// Position and scale are local to `parent`, so pieces follow a group, cloud or lamp that is moved
// or turned.
GameObject& Place(Scene& scene, GameObject& parent, const std::string& name, glm::vec3 position, glm::vec3 scale,
                  const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(mesh, material);
    return o;
}

}  // namespace

GameObject& SceneryBuilder::Build(Scene& scene, GameObject* parent, const SceneryParams& params) {
    GameObject& root = scene.CreateObject("scenery", parent);
    // Foam lies on the water's surface, so it is left out together with the water.
    if (params.water) {
        BuildWater(scene, root, params);
        BuildFoam(scene, root, params);
    }
    // Each of these checks its own count or spacing and returns early. Those that draw at random
    // own their generator, so changing the number of islands does not move the hills or clouds.
    BuildIslands(scene, root, params);
    BuildHills(scene, root, params);
    BuildClouds(scene, root, params);
    BuildLamps(scene, root, params);
    return root;
}

// `params.water` is not consulted here, but `waterLevel` still sets the height of the islands and
// hills.
GameObject& SceneryBuilder::BuildVista(Scene& scene, GameObject& parent, const SceneryParams& params) {
    GameObject& root = scene.CreateObject("vista", &parent);
    BuildIslands(scene, root, params);
    BuildHills(scene, root, params);
    BuildClouds(scene, root, params);
    return root;
}

void SceneryBuilder::BuildWater(Scene& scene, GameObject& root, const SceneryParams& params) {
    GameObject& o = scene.CreateObject("water", &root);
    o.GetTransform().SetLocalPosition({0.0f, params.waterLevel, 0.0f});
    WaterSurface& w = o.AddComponent<WaterSurface>();
    w.deepColor = params.waterDeep;
    w.crestColor = params.waterCrest;
    // A negative height becomes flat water, and the wave length is held at 0.5 or more, so zero
    // never reaches the surface.
    w.waveHeight = std::max(params.waveHeight, 0.0f);
    w.waveLength = std::max(params.waveLength, 0.5f);
    if (params.night) {
        // Dark water under a dark sky: the day's colours dimmed toward the night's ambient light.
        w.deepColor = params.waterDeep * params.nightAmbient * 1.5f;
        w.crestColor = params.waterCrest * params.nightAmbient * 2.0f;
        // The products above scale alpha along with the colour, so it is set back to opaque.
        w.deepColor.a = w.crestColor.a = 1.0f;
        w.reflectionColor = params.nightAmbient;
        w.glint = 0.5f;
    }
}

// Each track point adds an inner and an outer vertex per side, and each segment two triangles per
// side: three points make 12 vertices and 8 triangles.
std::shared_ptr<Mesh> SceneryBuilder::FoamMesh(const SceneryParams& params) {
    auto mesh = std::make_shared<Mesh>();
    const auto& track = params.track;
    if (track.size() < 2 || params.foamWidth <= 0.0f) return mesh;
    std::vector<glm::vec3> vertices;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    // Just above the water's rest height, under the wave crests only where they run high.
    const float y = params.waterLevel + 0.05f;
    // `clear` keeps the foam's own red, green and blue, so the band fades in opacity without
    // changing hue.
    const Color edge = params.foamColor, clear{params.foamColor.r, params.foamColor.g, params.foamColor.b, 0.0f};
    for (float side : {-1.0f, 1.0f}) {
        // Where this side's vertices begin; with three track points it is 0 for the first side and
        // 6 for the second.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (std::size_t i = 0; i < track.size(); ++i) {
            // Mitred at bends, so the band keeps its distance from both segments of a corner
            // instead of cutting across the track on the inside of it.
            const glm::vec2 t = TangentAt(track, i);
            const glm::vec2 segment = i == 0 ? t : glm::normalize(track[i] - track[i - 1]);
            // Stretches the offset as the tangent leans away from the segment. At a right-angled
            // corner with equal arms the dot product is about 0.71 and the factor 1.41; the floor
            // of 0.5 limits it to 2, so sharp bends do not grow long spikes.
            const float miter = 1.0f / std::max(glm::dot(t, segment), 0.5f);
            const glm::vec2 out = glm::vec2(t.y, -t.x) * side * miter;
            const glm::vec2 inner = track[i] + out * params.trackHalfWidth;
            const glm::vec2 outer = inner + out * params.foamWidth;
            vertices.emplace_back(inner.x, y, inner.y);
            vertices.emplace_back(outer.x, y, outer.y);
            colors.push_back(edge);
            colors.push_back(clear);
        }
        for (uint32_t i = 0; i + 1 < track.size(); ++i) {
            // a and b are the inner and outer vertex at point i, c and d the same pair at point i
            // + 1. This depends on the push order above.
            const uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    // The two sides mirror each other, so the same index pattern winds them opposite ways and one
    // side needs turning. It must run before the vertices are moved into the mesh, as must the
    // sizing of the normals.
    FaceUp(vertices, triangles);
    std::vector<glm::vec3> normals(vertices.size(), glm::vec3(0, 1, 0));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

void SceneryBuilder::BuildFoam(Scene& scene, GameObject& root, const SceneryParams& params) {
    auto mesh = FoamMesh(params);
    // A short track or a foam width of 0 gives a mesh without triangles, and then no object is
    // made.
    if (mesh->Triangles().empty()) return;
    auto material = Scenic("foam", Color(1.0f), Shading::Unlit);
    material->blendMode = BlendMode::Transparent;
    scene.CreateObject("foam", &root).AddComponent<MeshRenderer>(mesh, material);
}

void SceneryBuilder::BuildIslands(Scene& scene, GameObject& root, const SceneryParams& params) {
    if (params.islands <= 0) return;
    const auto track = TrackOrOrigin(params);
    // Islands, hills and clouds each derive their own seed, so they do not repeat one another's
    // spots: seed 1 gives 4, 7 and 10.
    SceneryRandom rng(params.seed * 3u + 1u);
    const auto mound = MeshBuilder::Sphere(0.5f, 16, 10);
    const auto sand = Scenic("island sand", params.islandSand), grass = Scenic("island grass", params.islandGrass);
    GameObject& group = scene.CreateObject("islands", &root);
    for (int i = 0; i < params.islands; ++i) {
        glm::vec2 p;
        // No spot is retried beyond PickSceneSpot's own tries, so there can be fewer islands than
        // asked for.
        if (!PickSceneSpot(rng, params, track, params.islandDistance, params.islandSpread, p)) continue;
        const float size = params.islandSize * rng.Range(1.0f, 2.0f);
        const float height = size * rng.Range(0.12f, 0.22f);
        // Half sunk: only the top of each mound shows above the water.
        Place(scene, group, "island", {p.x, params.waterLevel, p.y}, {size, height * 2.0f, size}, mound, sand);
        // The grass is narrower but reaches higher than the sand. For height 4 the sand peaks 4
        // above the water, while the grass is centred at 1.4 with a half height of 3.6 and peaks
        // at 5.
        Place(scene, group, "island top", {p.x, params.waterLevel + height * 0.35f, p.y}, {size * 0.75f, height * 1.8f, size * 0.75f},
              mound, grass);
    }
}

void SceneryBuilder::BuildHills(Scene& scene, GameObject& root, const SceneryParams& params) {
    if (params.hills <= 0) return;
    const auto track = TrackOrOrigin(params);
    SceneryRandom rng(params.seed * 5u + 2u);
    const auto cone = MeshBuilder::Cone(0.5f, 1.0f, 16);
    const auto material = Scenic("hill", params.hillColor);
    GameObject& group = scene.CreateObject("hills", &root);
    for (int i = 0; i < params.hills; ++i) {
        glm::vec2 p;
        // The distance is passed as the spread too, so a hill stands between one and two hill
        // distances out, sideways from its track point or from the vista's eye.
        if (!PickSceneSpot(rng, params, track, params.hillDistance, params.hillDistance, p)) continue;
        const float height = params.hillHeight * rng.Range(1.0f, 2.0f);
        const float width = height * rng.Range(2.2f, 3.2f);
        // Lifting by half the height would rest the cone's base on the water level; the extra 0.5
        // sinks it slightly so no gap shows.
        Place(scene, group, "hill", {p.x, params.waterLevel + height * 0.5f - 0.5f, p.y}, {width, height, width * rng.Range(0.7f, 1.0f)},
              cone, material);
    }
}

void SceneryBuilder::BuildClouds(Scene& scene, GameObject& root, const SceneryParams& params) {
    if (params.clouds <= 0) return;
    const auto track = TrackOrOrigin(params);
    SceneryRandom rng(params.seed * 7u + 3u);
    // One puff mesh for all: its vertex colours shade it from the top colour down to the shade.
    auto puff = MeshBuilder::Sphere(0.5f, 14, 8);
    std::vector<Color> shades;
    // Normals pointing up give 1.2, clamped to the full top colour; level ones give 0.5, an even
    // mix; those pointing down give -0.2, clamped to the full shade.
    for (const glm::vec3& n : puff->Normals()) shades.push_back(glm::mix(params.cloudShade, params.cloudColor, glm::clamp(n.y * 0.7f + 0.5f, 0.0f, 1.0f)));
    puff->SetColors(std::move(shades));
    auto material = Scenic("cloud", Color(1.0f), Shading::Unlit);
    material->receivesFog = false;
    GameObject& group = scene.CreateObject("clouds", &root);
    for (int i = 0; i < params.clouds; ++i) {
        glm::vec2 p;
        if (!PickSceneSpot(rng, params, track, params.cloudDistance, params.cloudDistance * 2.0f, p)) continue;
        GameObject& cloud = scene.CreateObject("cloud", &group);
        cloud.GetTransform().SetLocalPosition({p.x, params.cloudHeight + rng.Range(-8.0f, 8.0f), p.y});
        cloud.GetTransform().SetLocalEulerAngles({0.0f, rng.Range(0.0f, 360.0f), 0.0f});
        // Next() stays below 1, so the cast adds 0, 1 or 2 and a cloud has 3 to 5 puffs.
        const int puffs = 3 + static_cast<int>(rng.Next() * 3.0f);
        for (int k = 0; k < puffs; ++k) {
            const float s = params.cloudSize * rng.Range(0.5f, 1.0f);
            // Centres the row of puffs on the cloud: three puffs at cloud size 12 sit at -6.6, 0
            // and 6.6. The cloud's random turn then swings the whole row.
            const float along = (static_cast<float>(k) - static_cast<float>(puffs - 1) * 0.5f) * params.cloudSize * 0.55f;
            Place(scene, cloud, "puff", {along, rng.Range(-0.1f, 0.25f) * s, rng.Range(-0.2f, 0.2f) * s}, {s * 1.3f, s * 0.55f, s},
                  puff, material);
        }
    }
}

void SceneryBuilder::BuildLamps(Scene& scene, GameObject& root, const SceneryParams& params) {
    const auto& track = params.track;
    // The spacing must be positive because the inner loop advances by it; with 0 that loop would
    // never end.
    if (params.lampSpacing <= 0.0f || track.size() < 2) return;
    const auto post = MeshBuilder::Cylinder(0.08f, 1.0f, 8);
    const auto ball = MeshBuilder::Sphere(0.5f, 12, 8);
    auto postMaterial = Scenic("lamp post", Color(0.25f, 0.25f, 0.3f, 1.0f));
    auto head = Scenic("lamp", params.lampColor, Shading::Unlit);
    auto halo = Scenic("lamp halo", Color(params.lampColor.r, params.lampColor.g, params.lampColor.b, 0.3f), Shading::Unlit);
    halo->blendMode = BlendMode::Additive;
    GameObject& group = scene.CreateObject("lamps", &root);
    // Walk the centre line by arc length, a lamp pair every `lampSpacing`.
    float next = params.lampSpacing * 0.5f, travelled = 0.0f;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const glm::vec2 a = track[i - 1], b = track[i];
        const float length = glm::distance(a, b);
        // A repeated point adds no length and would divide by zero below.
        if (length <= 0.0f) continue;
        const glm::vec2 t = (b - a) / length, out(t.y, -t.x);
        // One segment may hold several pairs or none, and the remainder carries over. With spacing
        // 10 and segments of 12 and 20, pairs stand at 5, 15 and 25, the last two being 3 and 13
        // into the second segment.
        while (next <= travelled + length) {
            const glm::vec2 c = a + t * (next - travelled);
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec2 p = c + out * side * (params.trackHalfWidth + params.lampOffset);
                GameObject& lamp = scene.CreateObject("lamp", &group);
                // Lamps stand at height 0 whatever the water level is.
                lamp.GetTransform().SetLocalPosition({p.x, 0.0f, p.y});
                Place(scene, lamp, "post", {0.0f, params.lampHeight * 0.5f, 0.0f}, {1.0f, params.lampHeight, 1.0f}, post, postMaterial);
                Place(scene, lamp, "head", {0.0f, params.lampHeight, 0.0f}, glm::vec3(0.45f), ball, head);
                Place(scene, lamp, "halo", {0.0f, params.lampHeight, 0.0f}, glm::vec3(1.8f), ball, halo);
            }
            next += params.lampSpacing;
        }
        travelled += length;
    }
}

void SceneryBuilder::ApplySky(RenderSettings& settings, Light* sun, const SceneryParams& params) {
    settings.skyByElevation = true;
    settings.hemisphereLight = true;
    settings.groundAmbientLight = params.night ? params.nightGroundAmbient : params.dayGroundAmbient;
    // By day the ambient light and the sun are left untouched, so a caller coming from a night
    // level must restore them first, as ScenerySky::OnEnable does. Stars and moon are zeroed to
    // clear an earlier night.
    if (!params.night) {
        settings.stars = 0.0f;
        settings.moonSize = 0.0f;
        return;
    }
    settings.stars = std::max(params.stars, 0.0f);
    settings.moonSize = std::max(params.moonSize, 0.0f);
    settings.ambientLight = params.nightAmbient;
    if (sun) {
        // Overwrites the light itself and keeps no copy of its daylight values. Its direction is
        // only read, so the moon appears where the light comes from.
        settings.moonDirection = sun->Direction();
        sun->color = params.moonLight;
        sun->intensity = params.moonIntensity;
    }
}

}  // namespace pindrow
