// Blend shapes on the CPU: weights 0–100 on one-frame and two-frame shapes, the shared mesh left
// untouched, the deformed copy rebuilt only when something changed, and copies of the renderer.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

using testing::SceneTest;

class BlendShapeTest : public SceneTest {
protected:
    BlendShapeTest() {
        mesh = std::make_shared<Mesh>("Cannon");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        mesh->SetTriangles({0, 1, 2});
        // "Swell": one frame at 100 that pushes every vertex 2 units along +z.
        EXPECT_EQ(mesh->AddBlendShapeFrame("Swell", 100.0f, {{0, 0, 2}, {0, 0, 2}, {0, 0, 2}}), 0);
        // "Bend": two frames, the second one moving vertex 1 farther and back toward y.
        EXPECT_EQ(mesh->AddBlendShapeFrame("Bend", 50.0f, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}), 1);
        EXPECT_EQ(mesh->AddBlendShapeFrame("Bend", 100.0f, {{0, 0, 0}, {1, 4, 0}, {0, 0, 0}}), 1);
    }
    std::shared_ptr<Mesh> mesh;
};

TEST_F(BlendShapeTest, WeightsDeformACopyAndLeaveTheSharedMesh) {
    auto& r = scene.CreateObject("cannon").AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>());
    EXPECT_EQ(mesh->GetBlendShapeIndex("Bend"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("None"), -1);
    EXPECT_EQ(r.DeformedMesh()->Vertices()[0], glm::vec3(0, 0, 0));

    struct Row {
        int shape;
        float weight;
        glm::vec3 vertex1;
    };
    const Row rows[] = {
        {0, 50.0f, {1, 0, 1}},     // half of the single frame
        {0, 100.0f, {1, 0, 2}},    // the full frame
        {0, 0.0f, {1, 0, 0}},      // back to the base
        {1, 25.0f, {1.5f, 0, 0}},  // half of the first frame
        {1, 75.0f, {2, 2, 0}},     // half way between the two frames
        {1, 100.0f, {2, 4, 0}},
    };
    for (const Row& row : rows) {
        r.SetBlendShapeWeight(0, 0.0f);
        r.SetBlendShapeWeight(1, 0.0f);
        r.SetBlendShapeWeight(row.shape, row.weight);
        const glm::vec3 got = r.DeformedMesh()->Vertices()[1];
        EXPECT_NEAR(glm::distance(got, row.vertex1), 0.0f, 1e-5f) << "shape " << row.shape << " at " << row.weight;
        EXPECT_EQ(r.GetBlendShapeWeight(row.shape), row.weight);
    }
    EXPECT_EQ(mesh->Vertices()[1], glm::vec3(1, 0, 0)) << "the shared mesh is never deformed";
    EXPECT_EQ(r.DrawnMesh(), r.DeformedMesh());
    EXPECT_EQ(r.DeformedMesh()->Triangles(), mesh->Triangles());
}

TEST_F(BlendShapeTest, RebuildsOnlyOnChangeAndFollowsMeshEdits) {
    auto& r = scene.CreateObject("cannon").AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>());
    r.SetBlendShapeWeight(0, 100.0f);
    const uint64_t v1 = r.DeformedMesh()->Version();
    EXPECT_EQ(r.DeformedMesh()->Version(), v1) << "nothing changed: no rebuild";
    r.SetBlendShapeWeight(0, 100.0f);
    EXPECT_EQ(r.DeformedMesh()->Version(), v1) << "the same weight again: no rebuild";
    auto vertices = mesh->Vertices();
    vertices[2] = {0, 3, 0};
    mesh->SetVertices(vertices);
    EXPECT_NE(r.DeformedMesh()->Version(), v1);
    EXPECT_EQ(r.DeformedMesh()->Vertices()[2], glm::vec3(0, 3, 2));

    // A copy keeps the weights and deforms its own mesh.
    GameObject& copy = scene.Copy(r.GetObject());
    auto* c = copy.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetBlendShapeWeight(0), 100.0f);
    EXPECT_NE(c->DeformedMesh(), r.DeformedMesh());
    c->SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(r.DeformedMesh()->Vertices()[0], glm::vec3(0, 0, 2));
    EXPECT_EQ(c->DeformedMesh()->Vertices()[0], glm::vec3(0, 0, 0));
}

TEST_F(BlendShapeTest, CameraProjectsAndCastsThroughTheSamePoint) {
    GameObject& o = scene.CreateObject("camera");
    o.GetTransform().SetPosition({0, 12, -14});
    o.GetTransform().SetEulerAngles({30, 0, 0});
    Camera& cam = o.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &cam);
    const glm::vec2 screen(540, 960);
    // +x of the world shows on the right of the screen, +y at the top.
    const glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 10}, screen);
    EXPECT_GT(cam.WorldToScreenPoint({3, 0, 10}, screen).x, centre.x);
    EXPECT_GT(cam.WorldToScreenPoint({0, 3, 10}, screen).y, centre.y);
    const Ray ray = cam.ScreenPointToRay(glm::vec2(centre), screen);
    const float t = -ray.origin.y / ray.direction.y;
    EXPECT_NEAR(glm::distance(ray.GetPoint(t), glm::vec3(0, 0, 10)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace pindrow
