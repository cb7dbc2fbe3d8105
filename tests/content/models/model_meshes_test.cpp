// The shaped meshes of the character models: a taper shapes every level of detail alike, and
// pleats fold the hem but leave the top round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/models/model_meshes.h"
#include "platform/render/mesh_builder.h"

namespace pindrow {
namespace {

// Widest |x| among the vertices within `band` of height `y` (the ends: every level has vertices
// there).
float HalfWidthAt(const Mesh& mesh, float y, float band) {
    float width = 0.0f;
    for (const glm::vec3& v : mesh.Vertices()) {
        if (std::abs(v.y - y) <= band) width = std::max(width, std::abs(v.x));
    }
    return width;
}

TEST(ModelMeshesTest, ATaperShapesEveryLevelOfDetailLikeTheFullMesh) {
    // A rounded box 1.2 wide at the top, 0.6 at the bottom; a capsule fuller at the top.
    for (const auto& mesh : {ModelMeshes::TaperedBox({1.2f, 1.4f, 0.6f}, 0.6f, 0.4f, 0.2f, 3),
                             ModelMeshes::Tapered(*MeshBuilder::Capsule(0.2f, 2.0f, 18, 6), {1.0f, 1.0f}, {1.4f, 1.4f})}) {
        SCOPED_TRACE(mesh->name);
        ASSERT_FALSE(mesh->Lods().empty());
        const Bounds& b = mesh->GetBounds();
        const float top = HalfWidthAt(*mesh, b.max.y, 0.1f * b.Size().y);
        const float bottom = HalfWidthAt(*mesh, b.min.y, 0.1f * b.Size().y);
        for (const MeshLod& lod : mesh->Lods()) {
            // Every level keeps the taper (a level is coarser, never wider or narrower by more
            // than its error) and stays valid.
            EXPECT_TRUE(lod.mesh->IsValid());
            EXPECT_NEAR(HalfWidthAt(*lod.mesh, b.max.y, 0.1f * b.Size().y), top, lod.error + 1e-4f);
            EXPECT_NEAR(HalfWidthAt(*lod.mesh, b.min.y, 0.1f * b.Size().y), bottom, lod.error + 1e-4f);
        }
    }
}

TEST(ModelMeshesTest, PleatsFoldTheHemAndLeaveTheTopRound) {
    auto cone = ModelMeshes::Frustum(1.0f, 0.5f, 1.0f, 1.0f, 56);
    auto skirt = ModelMeshes::Pleated(*cone, 14, 0.1f);
    ASSERT_TRUE(skirt->IsValid());
    float hemLo = 10.0f, hemHi = 0.0f, topLo = 10.0f, topHi = 0.0f;
    for (const glm::vec3& v : skirt->Vertices()) {
        const float r = std::hypot(v.x, v.z);
        if (r < 1e-4f) continue;  // the caps' centres
        if (v.y < -0.49f) hemLo = std::min(hemLo, r), hemHi = std::max(hemHi, r);
        if (v.y > 0.49f) topLo = std::min(topLo, r), topHi = std::max(topHi, r);
    }
    EXPECT_NEAR(hemLo, 0.9f, 0.01f);
    EXPECT_NEAR(hemHi, 1.1f, 0.01f);
    EXPECT_NEAR(topLo, 0.5f, 1e-4f);
    EXPECT_NEAR(topHi, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace pindrow
