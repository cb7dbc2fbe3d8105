// Scenery from parameters: the same seed gives the same level, nothing stands on the track, foam
// hugs both edges, lamps come in pairs at their spacing, a vista fills the view ahead of its eye,
// and night turns the sun into moonlight.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenery/scenery_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// A track that runs 200 units along +z and bends to +x for the last 100.
SceneryParams Bent() {
    SceneryParams p;
    // 21 points, from (0, 0) to (0, 200). The last one, index 20, is the corner that the foam test
    // leaves out by its number.
    for (int i = 0; i <= 20; ++i) p.track.emplace_back(0.0f, static_cast<float>(i) * 10.0f);
    // Starts at 1 because the corner is already in the list. A second copy would make a segment of
    // no length, and ClosestToTrack divides by the squared length.
    for (int i = 1; i <= 10; ++i) p.track.emplace_back(static_cast<float>(i) * 10.0f, 200.0f);
    return p;
}

// Distance on the ground plane; height is ignored. The point is projected onto each segment, with
// t clamped so that the nearest spot stays between the segment's ends. For (5, 250) on the bent
// track that spot is (5, 200), 50 away. A track of fewer than two points has no segment and gives
// 1e9.
float ClosestToTrack(const SceneryParams& p, glm::vec3 world) {
    float best = 1e9f;
    for (std::size_t i = 1; i < p.track.size(); ++i) {
        const glm::vec2 a = p.track[i - 1], b = p.track[i], q(world.x, world.z);
        const float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::distance(q, a + (b - a) * t));
    }
    return best;
}

// Looks at direct children only and returns the first of that name, or nullptr.
GameObject* Child(GameObject& parent, const std::string& name) {
    for (GameObject* child : parent.Children()) {
        if (child->Name() == name) return child;
    }
    return nullptr;
}

// World positions of the group's children, in child order, which lets two builds be compared index
// by index. A missing group gives an empty list just as an empty group does, so callers check the
// count as well.
std::vector<glm::vec3> PositionsOf(GameObject& root, const char* group) {
    std::vector<glm::vec3> out;
    GameObject* g = Child(root, group);
    if (!g) return out;
    for (GameObject* child : g->Children()) {
        out.push_back(child->GetTransform().Position());
    }
    return out;
}

class SceneryBuilderTest : public testing::SceneTest {};

TEST_F(SceneryBuilderTest, PlacementRepeatsForASeedAndKeepsClearOfTheTrack) {
    SceneryParams p = Bent();
    GameObject& a = SceneryBuilder::Build(scene, nullptr, p);
    GameObject& b = SceneryBuilder::Build(scene, nullptr, p);
    // Only the seed changes for the third build, so a difference in its layout can come from
    // nothing else.
    p.seed = 2;
    GameObject& c = SceneryBuilder::Build(scene, nullptr, p);
    struct Group {
        const char* name;
        float clearance;
        int count;
    };
    // Clearance is measured to the track's centre line. Islands are expected to give two children
    // each, hence the doubled count.
    for (const Group& g : {Group{"islands", p.islandDistance, p.islands * 2}, Group{"hills", p.hillDistance, p.hills},
                           Group{"clouds", p.cloudDistance, p.clouds}}) {
        SCOPED_TRACE(g.name);
        const auto first = PositionsOf(a, g.name), again = PositionsOf(b, g.name), other = PositionsOf(c, g.name);
        EXPECT_EQ(static_cast<int>(first.size()), g.count);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the size
        // of the first.
        ASSERT_EQ(first.size(), again.size());
        // Compared exactly, without tolerance: the same seed has to lead through the same
        // arithmetic.
        for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], again[i]);
        EXPECT_NE(first, other) << "another seed, another layout";
        for (const glm::vec3& at : first) EXPECT_GE(ClosestToTrack(p, at), g.clearance - 1e-3f);
    }
    GameObject* water = Child(a, "water");
    ASSERT_NE(water, nullptr);
    EXPECT_NE(water->GetComponent<WaterSurface>(), nullptr);
    EXPECT_FLOAT_EQ(water->GetTransform().Position().y, p.waterLevel);
}

TEST_F(SceneryBuilderTest, FoamLinesBothEdgesAndFadesOutward) {
    SceneryParams p = Bent();
    const auto mesh = SceneryBuilder::FoamMesh(p);
    const auto& v = mesh->Vertices();
    const auto& colors = mesh->Colors();
    // Four vertices for each track point, an inner and an outer one on both sides: 31 points give
    // 124. The index arithmetic below rests on this.
    ASSERT_EQ(v.size(), p.track.size() * 4);
    int left = 0, right = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const float d = ClosestToTrack(p, v[i]);
        // The foam is strong at the track's edge and fades outward, so alpha tells the two rows of
        // vertices apart.
        const bool inner = colors[i].a > 0.5f;
        // Off the track everywhere, even inside the bend; exactly at the edge along the straights
        // (a mitred outside corner stands off its corner point by up to √2 of that).
        const float want = inner ? p.trackHalfWidth : p.trackHalfWidth + p.foamWidth;
        EXPECT_GE(d, want - 0.01f) << i;
        EXPECT_LE(d, want * 1.5f) << i;
        // The vertices run along one whole side and then the other, two for each point, so a side
        // takes 62. Indices 40 and 41 on the first side, and 102 and 103 on the second, give 20
        // here.
        const bool corner = i % (p.track.size() * 2) / 2 == 20;  // the track's point 20, where it bends
        if (!corner) {
            EXPECT_NEAR(d, want, 0.01f) << i;
        }
        // Beyond x = 0 on the first leg or z = 200 on the second lies the outside of the bend; the
        // rest is its inside. Both counts must grow, or one edge has no foam.
        if (inner) (v[i].x < 0.0f || v[i].z > 200.0f ? left : right)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    for (std::size_t i = 0; i + 2 < mesh->Triangles().size(); i += 3) {
        const auto& t = mesh->Triangles();
        // The y of the cross product is positive when the winding faces up: corners (0, 0, 0), (0,
        // 0, 1), (1, 0, 0) give 1.
        EXPECT_GT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f) << "faces up";
    }
    // A single point has no segment to line, so the mesh must come out without triangles.
    p.track.resize(1);
    EXPECT_TRUE(SceneryBuilder::FoamMesh(p)->Triangles().empty());
}

TEST_F(SceneryBuilderTest, LampsStandInPairsAtTheirSpacingOutsideTheEdges) {
    SceneryParams p = Bent();
    p.lampSpacing = 20.0f;
    GameObject& root = SceneryBuilder::Build(scene, nullptr, p);
    const auto lamps = PositionsOf(root, "lamps");
    EXPECT_EQ(lamps.size(), 2u * 15u) << "300 units of track, a pair every 20 from 10 in";
    // The corner at 200 lies midway between the pairs at 190 and 210. A lamp inside the bend is
    // therefore 10 from the other leg, and this distance holds only while half width plus offset
    // stays below 10.
    for (const glm::vec3& at : lamps) EXPECT_NEAR(ClosestToTrack(p, at), p.trackHalfWidth + p.lampOffset, 0.01f);
    // The halo glows without blocking anything or throwing a shadow.
    GameObject* firstLamp = *Child(root, "lamps")->Children().begin();
    GameObject* haloObject = Child(*firstLamp, "halo");
    ASSERT_NE(haloObject, nullptr);
    const auto* halo = haloObject->GetComponent<MeshRenderer>();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->DrawnMaterial()->blendMode, BlendMode::Additive);
    EXPECT_FALSE(halo->DrawnMaterial()->castsShadows);
}

TEST_F(SceneryBuilderTest, AVistaFillsTheWedgeAheadOfItsEye) {
    // Two directions at right angles, so the wedge has to turn with the vista's forward and cannot
    // be fixed to one axis.
    for (const glm::vec2 forward : {glm::vec2(0.0f, 1.0f), glm::vec2(-1.0f, 0.0f)}) {
        SceneryParams p;
        p.vista = true;
        p.vistaEye = {5.0f, -14.0f};
        p.vistaForward = forward * 3.0f;  // any length
        p.vistaAngle = 25.0f;
        GameObject& root = SceneryBuilder::BuildVista(scene, scene.CreateObject("stage"), p);
        EXPECT_EQ(Child(root, "water"), nullptr);
        EXPECT_EQ(Child(root, "lamps"), nullptr);
        struct Group {
            const char* name;
            float near, far;
            std::size_t count;
        };
        // The far limits differ by group: islands end at their distance plus the spread, hills at
        // twice their distance, clouds at three times theirs.
        for (const Group& g : {Group{"islands", p.islandDistance, p.islandDistance + p.islandSpread, std::size_t(p.islands) * 2},
                               Group{"hills", p.hillDistance, 2.0f * p.hillDistance, std::size_t(p.hills)},
                               Group{"clouds", p.cloudDistance, 3.0f * p.cloudDistance, std::size_t(p.clouds)}}) {
            SCOPED_TRACE(g.name);
            const auto at = PositionsOf(root, g.name);
            EXPECT_EQ(at.size(), g.count);
            for (const glm::vec3& q : at) {
                // Measured from the eye, which is off the origin, so a layout centred on the
                // origin would fail.
                const glm::vec2 d = glm::vec2(q.x, q.z) - p.vistaEye;
                EXPECT_GE(glm::length(d), g.near - 1e-3f);
                EXPECT_LE(glm::length(d), g.far + 1e-3f);
                // The angle counts to each side of forward: 25 degrees asks for a dot product of
                // at least 0.906, a wedge 50 degrees wide.
                EXPECT_GE(glm::dot(glm::normalize(d), forward), std::cos(glm::radians(p.vistaAngle)) - 1e-4f) << "inside the view";
            }
        }
    }
}

TEST_F(SceneryBuilderTest, NightMakesMoonlightWhereTheSunWas) {
    auto& settings = scene.AddSystem<RenderSettings>();
    GameObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({40, 120, 0});
    Light& sun = sunObject.AddComponent<Light>();
    SceneryParams p;
    // Day has to be checked before night, because the night call writes to this same sun and
    // settings.
    SceneryBuilder::ApplySky(settings, &sun, p);
    EXPECT_TRUE(settings.skyByElevation);
    EXPECT_TRUE(settings.hemisphereLight);
    EXPECT_EQ(settings.stars, 0.0f);
    EXPECT_FLOAT_EQ(sun.intensity, 1.0f) << "day leaves the sun alone";
    p.night = true;
    SceneryBuilder::ApplySky(settings, &sun, p);
    EXPECT_GT(settings.stars, 0.0f);
    EXPECT_GT(settings.moonSize, 0.0f);
    EXPECT_LT(glm::distance(settings.moonDirection, sun.Direction()), 1e-5f);
    EXPECT_EQ(sun.color, p.moonLight);
    EXPECT_LT(settings.ambientLight.b + settings.ambientLight.r, 0.6f);
    SceneryBuilder::ApplySky(settings, nullptr, p);  // no sun: the sky alone
}

}  // namespace
}  // namespace pindrow
