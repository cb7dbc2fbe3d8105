// Materials and renderers: property ids, the renderer's own instance against the shared asset,
// and copies of renderers, which share assets and drop instances.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

using testing::SceneTest;

// A property can be reached by a precomputed id or by its name, and both must lead to the same
// slot. The test therefore writes through one form and reads through the other, for a float and
// for a vector.
TEST(Material, PropertiesByIdAndName) {
    static constexpr int32_t kScale = Material::PropertyId("_Scale");
    static_assert(Material::kBaseColor == Material::PropertyId("_BaseColor"));
    static_assert(Material::PropertyId("_Scale") != Material::PropertyId("_Dissolve"));
    Material m("Beam", {1, 0, 0, 1});
    EXPECT_EQ(m.BaseColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(m.HasProperty(kScale));
    // Reading a property that was never set gives zero, so HasProperty is what tells an unset
    // value from a stored 0.
    EXPECT_EQ(m.GetFloat(kScale), 0.0f);
    m.SetFloat(kScale, 2.5f);
    m.SetVector("_StartPoint", {1, 2, 3, 0});
    // The second write must replace 2.5 rather than add another entry for the same id.
    m.SetFloat(kScale, 3.0f);
    EXPECT_EQ(m.GetFloat("_Scale"), 3.0f);
    EXPECT_EQ(m.GetVector(Material::PropertyId("_StartPoint")), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(m.GetColor("_Missing"), Color(0.0f));
    EXPECT_FALSE(m.IsTransparent());
    m.blendMode = BlendMode::Transparent;
    EXPECT_TRUE(m.IsTransparent());
}

// Every renderer here starts from the same hair pointer, so comparing DrawnMaterial with
// hair.get() shows whether it draws the asset or an instance of its own.
class MaterialInstanceTest : public SceneTest {
protected:
    std::shared_ptr<Material> hair = std::make_shared<Material>("Hair", Color(0.1f, 0.1f, 0.1f, 1.0f));
    std::shared_ptr<Mesh> mesh = MeshBuilder::Sphere();
    MeshRenderer& Make(const char* name) { return scene.CreateObject(name).AddComponent<MeshRenderer>(mesh, hair); }
};

TEST_F(MaterialInstanceTest, ChangingAnInstanceLeavesTheAssetAndOtherRenderersAlone) {
    MeshRenderer& a = Make("a");
    MeshRenderer& b = Make("b");
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.DrawnMaterial(), hair.get());

    // GetMaterial creates the instance as a side effect, so the checks on the untouched renderer
    // have to come before it. Later checks read through DrawnMaterial, which creates nothing.
    Material& own = a.GetMaterial();
    EXPECT_EQ(&own, &a.GetMaterial()) << "made once, on first access";
    own.SetBaseColor({1.0f, 0.45f, 0.75f, 1.0f});

    EXPECT_EQ(hair->BaseColor(), Color(0.1f, 0.1f, 0.1f, 1.0f));
    EXPECT_EQ(a.SharedMaterial(), hair);
    EXPECT_EQ(a.DrawnMaterial()->BaseColor(), Color(1.0f, 0.45f, 0.75f, 1.0f));
    EXPECT_EQ(b.DrawnMaterial(), hair.get());
    // This call gives b an instance too, which cuts it off from later edits of hair. That is why
    // the asset edit below needs a fresh renderer.
    EXPECT_EQ(b.GetMaterial().BaseColor(), Color(0.1f, 0.1f, 0.1f, 1.0f)) << "b's instance copies the asset, not a's instance";

    // Changing the asset reaches renderers without an instance only.
    MeshRenderer& c = Make("c");
    hair->SetBaseColor({0, 0, 1, 1});
    EXPECT_EQ(c.DrawnMaterial()->BaseColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(a.DrawnMaterial()->BaseColor(), Color(1.0f, 0.45f, 0.75f, 1.0f));

    // A new asset drops the instance.
    auto other = std::make_shared<Material>("Other", Color(0, 1, 0, 1));
    // The instance behind own goes away here, so that reference must not be used past this line.
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.DrawnMaterial(), other.get());
}

TEST_F(MaterialInstanceTest, CopiesShareAssetsAndDropInstances) {
    GameObject& templ = scene.CreateTemplate("Model");
    MeshRenderer& original = templ.AddComponent<MeshRenderer>(mesh, hair);
    // Gives the template a red instance, so that there is something for the copy to leave behind.
    original.GetMaterial().SetBaseColor({1, 0, 0, 1});
    GameObject& copy = scene.Copy(templ);
    MeshRenderer* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->SharedMesh(), mesh);
    EXPECT_EQ(copied->SharedMaterial(), hair);
    EXPECT_FALSE(copied->HasOwnMaterial());
    // If the two renderers shared an instance, this green would show up on the template as well.
    copied->GetMaterial().SetBaseColor({0, 1, 0, 1});
    EXPECT_EQ(original.DrawnMaterial()->BaseColor(), Color(1, 0, 0, 1));
}

TEST(RenderSettings, LinearFogAndSky) {
    RenderSettings s;
    EXPECT_EQ(s.FogAmount(500.0f), 0.0f) << "off by default";
    s.fog = true;
    s.fogStartDistance = 10.0f;
    s.fogEndDistance = 30.0f;
    EXPECT_EQ(s.FogAmount(5.0f), 0.0f);
    // Halfway between start and end: (20 - 10) / (30 - 10) = 0.5. At 5 the same formula gives
    // -0.25 and at 40 it gives 1.5, so both ends have to be clamped.
    EXPECT_FLOAT_EQ(s.FogAmount(20.0f), 0.5f);
    EXPECT_EQ(s.FogAmount(40.0f), 1.0f);
    // Start and end now coincide, which would divide by zero in the linear formula. The fog must
    // become a hard step instead: none at 9.9, full from 10.0 on.
    s.fogEndDistance = 10.0f;
    EXPECT_EQ(s.FogAmount(9.9f), 0.0f);
    EXPECT_EQ(s.FogAmount(10.0f), 1.0f);

    auto sky = std::make_shared<Material>("Sunset");
    sky->SetColor(SkyGradient::kTopColor, {0.2f, 0.1f, 0.5f, 1});
    sky->SetColor(SkyGradient::kBottomColor, {1.0f, 0.6f, 0.3f, 1});
    s.skybox = sky;
    EXPECT_FALSE(s.CurrentSky().useMiddle);
    EXPECT_EQ(s.CurrentSky().Evaluate(1.0f), Color(0.2f, 0.1f, 0.5f, 1));
    // The material is already in use as the skybox, so this also shows that CurrentSky picks up
    // later edits. Setting the middle colour is what turns useMiddle on.
    sky->SetColor(SkyGradient::kMiddleColor, {1, 1, 1, 1});
    EXPECT_TRUE(s.CurrentSky().useMiddle);
    EXPECT_EQ(s.CurrentSky().Evaluate(0.5f), Color(1, 1, 1, 1));
    EXPECT_EQ(s.CurrentSky().Evaluate(-3.0f), Color(1.0f, 0.6f, 0.3f, 1));
}

}  // namespace
}  // namespace pindrow
