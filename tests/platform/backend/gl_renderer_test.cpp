// Draws a small scene on the GPU and reads it back: a red box in front of a grey ground under a
// blue-to-white sky, with fog. Checks the colours where the camera says things are.
#include <gtest/gtest.h>

#include "gl_window_fixture.h"
#include "platform/backend/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

// Draws small scenes through a real GL context and judges them by sampled pixels and by the
// renderer's own counters. SetUp builds the base scene anew for each test, so the expected mesh
// counts start from its two meshes, ground and box. A test may add or change objects, then calls
// Render to tick the scene and get the frame back, and PixelOf to find where a world point landed
// in it. Colour checks leave wide margins, because light, fog and blending all shift the result.
constexpr int kWidth = 180, kHeight = 320;
const Color kFog{0.85f, 0.85f, 0.9f, 1.0f};
const Color kGround{0.35f, 0.35f, 0.35f, 1.0f};

// Alpha is left out, so only the visible colour counts: kGround and kFog differ by (0.5, 0.5,
// 0.55), about 0.90.
float Distance(glm::vec4 a, glm::vec4 b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }
// Blue above the mean of red and green, so white and greys give 0 at any brightness: (0.1, 0.3,
// 1.0) gives 0.8, kFog 0.05.
float Blueness(glm::vec4 c) { return c.b - (c.r + c.g) * 0.5f; }

class GlRendererTest : public testing::GlWindowTest {
protected:
    void SetUp() override {
        OpenWindow(kWidth, kHeight);
        // The skip leaves SetUp with renderer and camera still null. GoogleTest then does not run
        // the test body, which is why the tests use both pointers unchecked.
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        scene.AddSystem<UiSystem>();
        auto& settings = scene.AddSystem<RenderSettings>();
        settings.sky = {{0.1f, 0.3f, 1.0f, 1.0f}, {}, {1.0f, 1.0f, 1.0f, 1.0f}, false};
        settings.fog = true;
        settings.fogStartDistance = 5.0f;
        settings.fogEndDistance = 80.0f;
        settings.fogColor = kFog;
        settings.ambientLight = {0.6f, 0.6f, 0.6f, 1.0f};
        // As a system of the scene the renderer draws within the tick, which is how Render gets
        // its frame from Frames(1).
        renderer = &scene.AddSystem<GlRenderer>(*window);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        renderer->SetPresenting(false);

        GameObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50, 20, 0});
        sun.AddComponent<Light>().color = Color(0.5f, 0.5f, 0.5f, 1.0f);

        GameObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, 0, 150});
        ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(60, 320), std::make_shared<Material>("Ground", kGround));

        GameObject& box = scene.CreateObject("Box");
        box.GetTransform().SetPosition({0, 1, 4});
        box.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), std::make_shared<Material>("Red", Color(0.9f, 0.05f, 0.05f, 1)));

        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 3, -6});
        cameraObject.GetTransform().SetEulerAngles({10, 0, 0});
        camera = &cameraObject.AddComponent<Camera>();
    }

    // The frame of the next tick, read back.
    const CapturedFrame& Render() {
        // The request has to come before the tick whose draw fulfils it. The check below is an
        // EXPECT because GoogleTest's ASSERT macros need a function that returns void.
        renderer->RequestCapture();
        Frames(1);
        EXPECT_TRUE(renderer->HasCapture());
        return renderer->Capture();
    }
    // Screen points count y up from the bottom, captured rows count down from the top: s.y = 0.5
    // becomes row 319, s.y = 319.5 row 0. Nothing is clamped, so the point must be in the camera's
    // view.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world, {kWidth, kHeight});
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }

    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GlRendererTest, BoxSkyAndFoggedGround) {
    const CapturedFrame& f = Render();
    ASSERT_EQ(f.width, kWidth);
    ASSERT_EQ(f.height, kHeight);

    // The box is 2 deep around z = 4, so z = 3 is the face towards the camera and this point its
    // middle.
    const glm::ivec2 boxAt = PixelOf({0, 1, 3});
    const glm::vec4 box = f.Pixel(boxAt.x, boxAt.y);
    EXPECT_GT(box.r, 0.4f) << "box centre at " << boxAt.x << "," << boxAt.y;
    EXPECT_LT(box.g, 0.15f);
    EXPECT_LT(box.b, 0.15f);

    const glm::vec4 skyTop = f.Pixel(kWidth / 2, 1);
    // Ground this far off stands in for the horizon. Six rows less is higher in the picture, clear
    // of the ground, where the sky should have paled.
    const glm::ivec2 horizon = PixelOf({0, 0, 300});
    const glm::vec4 skyLow = f.Pixel(kWidth / 2, horizon.y - 6);
    EXPECT_GT(Blueness(skyTop), Blueness(skyLow) + 0.1f) << "top " << skyTop.b << " low " << skyLow.b;

    // The near point is about 7 units from the camera, just past the fog's start at 5; the far
    // one, about 126 away, is beyond its end at 80. The line of sight to the far point passes over
    // the box, at a height of about 2.8 against its top at 2.
    const glm::ivec2 nearAt = PixelOf({-1.5f, 0, 0});
    const glm::ivec2 farAt = PixelOf({-1.5f, 0, 120});
    const glm::vec4 nearGround = f.Pixel(nearAt.x, nearAt.y), farGround = f.Pixel(farAt.x, farAt.y);
    EXPECT_LT(Distance(farGround, kFog), Distance(nearGround, kFog) - 0.1f);
    EXPECT_LT(Distance(nearGround, kFog), Distance(kGround, kFog) + 0.2f) << "near ground is lit grey";
    EXPECT_EQ(renderer->Stats().meshes, 2);
}

TEST_F(GlRendererTest, TransparentInstancesParticlesAndUiDraw) {
    // The box's own material instance turns it half-transparent green; the asset stays red.
    auto* box = scene.Find("Box")->GetComponent<MeshRenderer>();
    Material& own = box->GetMaterial();
    own.SetBaseColor({0.0f, 1.0f, 0.0f, 0.5f});
    own.blendMode = BlendMode::Transparent;

    GameObject& sparks = scene.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 1, 3});
    auto& ps = sparks.AddComponent<ParticleSystem>(10);
    Particle p;
    p.startSize3D = glm::vec3(0.3f);
    p.startColor = {255, 255, 0, 255};
    // The three coincide, so one spot can be sampled while the counter still has to say 3.
    const Particle given[] = {p, p, p};
    ps.SetParticles(given);

    RectTransform& canvas = CreateUiObject(scene, "Canvas");
    canvas.GetObject().AddComponent<Canvas>();
    RectTransform& panel = CreateUiObject(scene, "Panel", &canvas.GetObject());
    panel.Set({0, 0}, {0, 0}, {0, 0}, {40, 30}, {5, 5});
    panel.GetObject().AddComponent<Image>().SetColor({1, 0, 1, 1});

    const CapturedFrame& f = Render();
    EXPECT_EQ(renderer->Stats().transparentMeshes, 1);
    EXPECT_EQ(renderer->Stats().particles, 3);
    EXPECT_EQ(renderer->Stats().uiItems, 1);
    // The panel covers x 5 to 45 and y 5 to 35 from the lower left corner, so (20, 20) is inside
    // it; the flip makes that row 299.
    const glm::vec4 ui = f.Pixel(20, kHeight - 1 - 20);
    EXPECT_GT(ui.r, 0.9f);
    EXPECT_LT(ui.g, 0.1f);
    EXPECT_GT(ui.b, 0.9f);
    // A spot on the box's front face away from the sparks. The sight line through it meets the
    // ground at about z = 4.4, so grey lies behind the green.
    const glm::ivec2 boxAt = PixelOf({0.7f, 0.4f, 3});
    const glm::vec4 blended = f.Pixel(boxAt.x, boxAt.y);
    EXPECT_GT(blended.g, blended.r) << "green over grey ground";
    EXPECT_GT(blended.r, 0.1f) << "the ground shows through";
    const glm::ivec2 sparkAt = PixelOf({0, 1, 3});
    const glm::vec4 spark = f.Pixel(sparkAt.x, sparkAt.y);
    EXPECT_GT(spark.r, 0.8f);
    EXPECT_GT(spark.g, 0.8f);
    EXPECT_LT(spark.b, 0.3f);
}

TEST_F(GlRendererTest, UnseenMeshesAreSkippedAndDistantRoundOnesDrawCoarser) {
    const auto ball = MeshBuilder::Sphere(0.5f, 24, 16);
    const auto blue = std::make_shared<Material>("Blue", Color(0.1f, 0.2f, 0.9f, 1));
    GameObject& far = scene.CreateObject("Far ball");
    far.GetTransform().SetPosition({0, 2, 40});
    far.AddComponent<MeshRenderer>(ball, blue);
    GameObject& behind = scene.CreateObject("Ball behind the camera");
    behind.GetTransform().SetPosition({0, 3, -20});
    behind.AddComponent<MeshRenderer>(ball, blue);

    const CapturedFrame& f = Render();
    // Ground, box and far ball are drawn. The other ball, at z = -20, is behind the camera at z =
    // -6 and is the one culled.
    EXPECT_EQ(renderer->Stats().meshes, 3);
    EXPECT_EQ(renderer->Stats().culledMeshes, 1);
    EXPECT_EQ(renderer->Stats().coarserMeshes, 1);
    // Copied now, because the second Render below replaces the counters.
    const int64_t coarse = renderer->Stats().triangles;
    // The distant ball still shows, tinted by the fog.
    const glm::ivec2 at = PixelOf({0, 2, 40});
    const glm::vec4 seen = f.Pixel(at.x, at.y);
    EXPECT_GT(seen.b, seen.r + 0.1f) << "at " << at.x << "," << at.y;

    // With no error allowed, the far ball must go back to its full mesh, which raises the triangle
    // count.
    scene.GetSystem<RenderSettings>()->lodErrorPixels = 0.0f;
    Render();
    EXPECT_EQ(renderer->Stats().coarserMeshes, 0);
    EXPECT_GT(renderer->Stats().triangles, coarse);
}

TEST_F(GlRendererTest, InvalidMeshIsSkippedWithOneWarning) {
    auto broken = std::make_shared<Mesh>("Broken");
    broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 7 makes the mesh invalid.
    broken->SetTriangles({0, 1, 7});
    scene.CreateObject("Broken").AddComponent<MeshRenderer>(broken, std::make_shared<Material>());
    Render();
    Render();
    EXPECT_TRUE(ExpectLogged("Broken"));
    // Ground and box are still drawn: the bad mesh costs only itself.
    EXPECT_EQ(renderer->Stats().meshes, 2);
}

}  // namespace
}  // namespace pindrow
