// The choice gate's fade and the mesh morph on the B key.
#include <gtest/gtest.h>

#include "character/blend_mesh.h"
#include "character/choice_portal.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// The tests drive two components on objects of a fixture scene and then read what their renderers
// show. The gate test calls the component directly; the morph test goes through scripted key input
// and whole frames. Both check that the change lands on a renderer's own copy, leaving the shared
// mesh or material alone.
const int kBaseColor = Material::PropertyId("_BaseColor");

class EffectsTest : public SceneTest {};

TEST_F(EffectsTest, ChoicePortalHidesItsObjectsAndFadesKeepingTheColour) {
    GameObject& gate = scene.CreateObject("gate");
    GameObject& other = scene.CreateObject("other choice", &gate);
    MeshRenderer& frame = scene.CreateObject("frame", &gate).AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
    frame.SharedMaterial()->SetColor(kBaseColor, {0.3f, 0.6f, 0.9f, 0.1f});
    MeshRenderer& frame2 = scene.CreateObject("frame 2", &gate).AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
    // Taken before the fade, so the last check can compare the renderer's later instance with the
    // material it began with.
    auto shared = frame2.SharedMaterial();
    ChoicePortal& portal = gate.AddComponent<ChoicePortal>();
    portal.disableObjects = {other};
    portal.transparentMeshes = {&frame, &frame2};
    portal.DisablePortals();
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_EQ(frame.GetMaterialInstance()->GetColor(kBaseColor), Color(0.3f, 0.6f, 0.9f, 0.39215687f));
    EXPECT_EQ(frame2.GetMaterialInstance()->GetColor(kBaseColor).a, 0.39215687f);
    EXPECT_NE(frame2.GetMaterialInstance(), shared);  // the renderer's own instance, not the asset
}

TEST_F(EffectsTest, BlendMeshMorphsFromTheStartShapeOnEachBPress) {
    // The Input system takes ownership on the next line; the reference stays usable only while the
    // scene keeps that system.
    auto& source = *new ScriptedInputSource();
    scene.AddSystem<Input>(std::unique_ptr<InputSource>(&source));
    auto one = std::make_shared<Mesh>("one");
    one->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    one->SetTriangles({0, 1, 2});
    auto two = std::make_shared<Mesh>("two");
    two->SetVertices({{0, 0, 2}, {3, 0, 0}, {0, 1, 4}});
    MeshRenderer& a = scene.CreateObject("a").AddComponent<MeshRenderer>(one, std::make_shared<Material>());
    MeshRenderer& b = scene.CreateObject("b").AddComponent<MeshRenderer>(two, std::make_shared<Material>());
    BlendMesh& blend = scene.CreateObject("blend").AddComponent<BlendMesh>();
    blend.meshOne = &a;
    blend.meshTwo = &b;
    Frames(2);
    ASSERT_TRUE(blend.ClonedMesh());
    EXPECT_EQ(a.SharedMesh(), blend.ClonedMesh());
    EXPECT_EQ(a.SharedMesh()->name, "clone");
    EXPECT_EQ(a.SharedMesh()->Vertices(), one->Vertices());  // no press: the start shape

    struct Case {
        float blend;
        glm::vec3 first;
    };
    // The first vertex runs from z 0 to z 2, so 0.5 gives 1. The second 0.5 would give 1.5 if a
    // press started from the current shape. 7 acts as 1, and -1 as 0.
    const Case cases[] = {{0.5f, {0, 0, 1}}, {0.5f, {0, 0, 1}}, {1.0f, {0, 0, 2}}, {7.0f, {0, 0, 2}}, {-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}};
    for (const Case& c : cases) {
        blend.blend = c.blend;
        source.KeyPress(Key::B);
        Frames(2);
        EXPECT_EQ(a.SharedMesh()->Vertices()[0], c.first) << c.blend;
        EXPECT_EQ(a.SharedMesh()->Triangles(), one->Triangles());
    }
    EXPECT_EQ(one->Vertices()[0], glm::vec3(0, 0, 0));  // the shared mesh never changes
}

}  // namespace
}  // namespace pindrow::testing
