// Primitive meshes: closed (every edge shared by exactly two triangles running opposite ways,
// after welding the seams by position), outward normals, faces turned the way the normals point.
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"

namespace pindrow {
namespace {

// The mesh is built by a function, so the work happens inside the running test and not while the
// list of cases is put together. With closed false, the outward and edge checks are skipped.
struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    bool closed;
};

// GoogleTest finds this overload by argument type and prints the name when a case fails, instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using Key = std::tuple<long, long, long>;
// Rounds a position to a grid of 0.0001, so vertices doubled along a seam for their normals or uvs
// get equal keys: 0.7 and 0.70003 both give 7000. Corners meant to be distinct must lie farther
// apart than that.
Key Weld(glm::vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Returns a copy of the level, so the result does not depend on the full mesh, which is a
// temporary in the cases below. A level that does not exist makes at() throw.
std::shared_ptr<Mesh> Lod(const std::shared_ptr<Mesh>& mesh, std::size_t index) {
    return std::make_shared<Mesh>(*mesh->Lods().at(index).mesh);
}
// Levels run from fine to coarse, so the last one is the coarsest. Without levels, size() - 1
// wraps to a huge index and at() throws.
std::shared_ptr<Mesh> Coarsest(const std::shared_ptr<Mesh>& mesh) { return Lod(mesh, mesh->Lods().size() - 1); }

class MeshBuilderTest : public ::testing::TestWithParam<Case> {};

TEST_P(MeshBuilderTest, IsValidClosedAndFacesOutward) {
    const auto mesh = GetParam().build();
    std::string why;
    // The code below indexes vertices and normals by triangle index, so a broken mesh has to stop
    // the test here. The assertion on the triangle count keeps an empty mesh from passing because
    // its loops never run.
    ASSERT_TRUE(mesh->IsValid(&why)) << why;
    ASSERT_GT(mesh->Triangles().size(), 0u);
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Uv().size(), mesh->Vertices().size());
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& t = mesh->Triangles();
    const glm::vec3 centre = mesh->GetBounds().Center();

    std::map<Key, int> ids;
    // A position seen for the first time gets the next free number, and a known one keeps its old
    // number because emplace does not overwrite.
    auto id = [&](uint32_t i) { return ids.emplace(Weld(v[i]), static_cast<int>(ids.size())).first->second; };
    std::map<std::pair<int, int>, int> directedEdges;
    for (std::size_t k = 0; k < t.size(); k += 3) {
        // The cross product points to the side the winding faces, and its length is twice the
        // triangle's area, so a length near zero means collapsed corners.
        const glm::vec3 face = glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << k / 3;
        const glm::vec3 faceCentre = (v[t[k]] + v[t[k + 1]] + v[t[k + 2]]) / 3.0f;
        for (int c = 0; c < 3; ++c) {
            const uint32_t i = t[k + static_cast<std::size_t>(c)];
            EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-4f);
            // The face turns the way its vertices' normals point.
            EXPECT_GT(glm::dot(face, n[i]), 0.0f) << "triangle " << k / 3;
        }
        // A flat plane has to be left out: the vector from its centre to a face lies in the plane,
        // so the dot product would be 0.
        if (GetParam().closed) {
            // Every primitive is convex, so outward means away from its centre.
            EXPECT_GT(glm::dot(face, faceCentre - centre), 0.0f) << "triangle " << k / 3 << " faces inward";
        }
        const int a = id(t[k]), b = id(t[k + 1]), c = id(t[k + 2]);
        // Edges are counted with their direction. Triangle 0, 1, 2 adds 0-1, 1-2 and 2-0, and the
        // neighbour across 1-2 has to supply 2-1.
        ++directedEdges[{a, b}];
        ++directedEdges[{b, c}];
        ++directedEdges[{c, a}];
    }
    // An open shape has border edges with a triangle on one side only, so the pairing below cannot
    // hold for it.
    if (!GetParam().closed) return;
    for (const auto& [edge, count] : directedEdges) {
        // A count of 2 means a doubled triangle, a neighbour wound the wrong way or more than two
        // triangles on one edge.
        EXPECT_EQ(count, 1) << "edge used twice the same way";
        const auto back = directedEdges.find({edge.second, edge.first});
        EXPECT_TRUE(back != directedEdges.end() && back->second == 1) << "open edge " << edge.first << "-" << edge.second;
    }
}

// Two cases sit on a limit. A capsule of height 1 and radius 0.5 is all caps, and a unit box with
// radius 0.5 has no flat part left; neither may leave zero-area triangles behind. The names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshBuilderTest,
    ::testing::Values(Case{"Box", [] { return MeshBuilder::Box({1, 2, 3}); }, true},
                      Case{"Sphere", [] { return MeshBuilder::Sphere(0.7f, 12, 8); }, true},
                      Case{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 10, 4); }, true},
                      Case{"CapsuleWithoutMiddle", [] { return MeshBuilder::Capsule(0.5f, 1.0f, 10, 4); }, true},
                      Case{"Cylinder", [] { return MeshBuilder::Cylinder(0.4f, 2.0f, 9); }, true},
                      Case{"Cone", [] { return MeshBuilder::Cone(0.6f, 1.5f, 7); }, true},
                      Case{"RoundedBox", [] { return MeshBuilder::RoundedBox({2, 1, 1.5f}, 0.2f, 3); }, true},
                      Case{"RoundedBoxFullyRound", [] { return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 4); }, true},
                      Case{"Plane", [] { return MeshBuilder::Plane(4, 6, 3); }, false},
                      // The coarsest levels of detail are as sound as the full shapes.
                      Case{"SphereCoarsest", [] { return Coarsest(MeshBuilder::Sphere(0.7f, 12, 8)); }, true},
                      Case{"CapsuleCoarsest", [] { return Coarsest(MeshBuilder::Capsule(0.5f, 3.0f, 10, 4)); }, true},
                      Case{"CylinderCoarsest", [] { return Coarsest(MeshBuilder::Cylinder(0.4f, 2.0f, 9)); }, true},
                      Case{"ConeCoarsest", [] { return Coarsest(MeshBuilder::Cone(0.6f, 1.5f, 7)); }, true},
                      Case{"RoundedBoxFirstLod", [] { return Lod(MeshBuilder::RoundedBox({2, 1, 1.5f}, 0.2f, 4), 0); }, true},
                      Case{"RoundedBoxCoarsest", [] { return Coarsest(MeshBuilder::RoundedBox({2, 1, 1.5f}, 0.2f, 4)); }, true}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBuilder, SizesMatchTheirArguments) {
    EXPECT_EQ(MeshBuilder::Box({1, 2, 3})->GetBounds().Size(), glm::vec3(1, 2, 3));
    // The height includes both caps, and the width is twice the radius: 2 × 0.5 = 1.
    const glm::vec3 capsule = MeshBuilder::Capsule(0.5f, 3.0f)->GetBounds().Size();
    EXPECT_NEAR(capsule.y, 3.0f, 1e-5f);
    EXPECT_NEAR(capsule.x, 1.0f, 1e-5f);
    // The rounding is cut out of the given size and not added around it, so x stays 2 and does not
    // grow to 2.4.
    const glm::vec3 rounded = MeshBuilder::RoundedBox({2, 1, 1.5f}, 0.2f)->GetBounds().Size();
    EXPECT_NEAR(rounded.x, 2.0f, 1e-5f);
    EXPECT_NEAR(rounded.z, 1.5f, 1e-5f);
    const glm::vec3 plane = MeshBuilder::Plane(4, 6)->GetBounds().Size();
    EXPECT_EQ(plane, glm::vec3(4, 0, 6));
    EXPECT_EQ(MeshBuilder::Plane(4, 6)->Normals().front(), glm::vec3(0, 1, 0));
}

TEST(MeshBuilder, LevelsOfDetailGetCoarserWithinTheirStatedError) {
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        std::size_t levels;
    } cases[] = {
        {"sphere 12x8: 6x4, 4x2", MeshBuilder::Sphere(0.7f, 12, 8), 2},
        {"capsule 16x4: 8x2, 4x1", MeshBuilder::Capsule(0.5f, 3.0f, 16, 4), 2},
        {"cylinder 20: 10, 5, 4", MeshBuilder::Cylinder(0.4f, 2.0f, 20), 3},
        {"cone 4: none", MeshBuilder::Cone(0.6f, 1.5f, 4), 0},
        {"rounded box 4 steps: 2, 1, box", MeshBuilder::RoundedBox({2, 1, 1.5f}, 0.2f, 4), 3},
        {"box: none", MeshBuilder::Box({1, 1, 1}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& lods = c.mesh->Lods();
        ASSERT_EQ(lods.size(), c.levels);
        // Both running values start from the full mesh, so the first level must already have fewer
        // triangles and an error above zero. After that each level is compared with the one before
        // it.
        std::size_t triangles = c.mesh->Triangles().size();
        float error = 0.0f;
        for (const MeshLod& lod : lods) {
            EXPECT_LT(lod.mesh->Triangles().size(), triangles);
            EXPECT_GT(lod.error, error);
            triangles = lod.mesh->Triangles().size();
            error = lod.error;
            // A coarser shape stays inside the full one's box.
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(lod.mesh->GetBounds().min, c.mesh->GetBounds().min - 1e-5f)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(lod.mesh->GetBounds().max, c.mesh->GetBounds().max + 1e-5f)));
        }
    }

    // Every face of a coarse sphere lies within its stated error of the true surface.
    const auto sphere = MeshBuilder::Sphere(1.0f, 16, 12);
    for (const MeshLod& lod : sphere->Lods()) {
        const auto& v = lod.mesh->Vertices();
        const auto& t = lod.mesh->Triangles();
        for (std::size_t k = 0; k < t.size(); k += 3) {
            const glm::vec3 centroid = (v[t[k]] + v[t[k + 1]] + v[t[k + 2]]) / 3.0f;
            // On a unit sphere, 1 minus the centroid's distance from the origin is how deep the
            // flat face sinks below the surface. A face with corners on the three axes has its
            // centroid at 0.577, a depth of 0.423.
            EXPECT_LE(1.0f - glm::length(centroid), lod.error + 1e-5f);
        }
    }
}

TEST(Mesh, LodWithinPicksTheCoarsestLevelThatFitsAndEditsDropThem) {
    auto mesh = MeshBuilder::Sphere(1.0f, 16, 12);
    // This refers to the mesh's own list, which the edit below empties, so the later check asks
    // the mesh again.
    const auto& lods = mesh->Lods();
    ASSERT_EQ(lods.size(), 3u);
    EXPECT_EQ(&mesh->LodWithin(0.0f), mesh.get());
    // The limit is inclusive: a tolerance equal to a level's error already selects that level.
    EXPECT_EQ(&mesh->LodWithin(lods[0].error), lods[0].mesh.get());
    // Halfway between two errors the coarser level is still too far off, so the finer of the two
    // is chosen.
    EXPECT_EQ(&mesh->LodWithin((lods[1].error + lods[2].error) * 0.5f), lods[1].mesh.get());
    EXPECT_EQ(&mesh->LodWithin(1e9f), lods[2].mesh.get());

    // Moved vertices no longer match the coarser versions, so they go.
    auto moved = mesh->Vertices();
    for (auto& p : moved) p *= 2.0f;
    mesh->SetVertices(moved);
    EXPECT_TRUE(mesh->Lods().empty());
    // With no levels left, even a huge tolerance falls back to the full mesh.
    EXPECT_EQ(&mesh->LodWithin(1e9f), mesh.get());
}

TEST(Mesh, RecalculateNormalsAndValidity) {
    auto mesh = MeshBuilder::Sphere(1.0f, 16, 12);
    const auto built = mesh->Normals();
    mesh->RecalculateNormals();
    // Smooth normals of a sphere point away from its centre.
    for (uint32_t i : mesh->Triangles()) {
        // The sphere is centred on the origin, so a normalized position is its exact normal. The
        // bound 0.9 allows about 26 degrees of deviation, since normals averaged from flat faces
        // are not exact.
        EXPECT_GT(glm::dot(mesh->Normals()[i], glm::normalize(mesh->Vertices()[i])), 0.9f);
    }
    const uint64_t before = mesh->Version();
    auto triangles = mesh->Triangles();
    // Three indices are added so that the list still divides into whole triangles, and the
    // out-of-range 9999 is the only thing wrong with it.
    triangles.push_back(9999);
    triangles.push_back(0);
    triangles.push_back(1);
    // SetTriangles takes the bad index without complaint and still changes the version. Finding
    // the error is left to IsValid, whose message must name the index.
    mesh->SetTriangles(triangles);
    EXPECT_NE(mesh->Version(), before);
    std::string why;
    EXPECT_FALSE(mesh->IsValid(&why));
    EXPECT_NE(why.find("9999"), std::string::npos) << why;
    EXPECT_FALSE(built.empty());
}

}  // namespace
}  // namespace pindrow
