// The sun's shadow, the rim light, open water and the night sky, drawn on the GPU and read back:
// a box held above a grey ground must darken the ground where the sun puts its shadow and leave
// the ground beside it alone; contact shadows must darken what lies under a small caster and
// nothing else; water must move; a night sky must show stars and a moon and meet the
// fog at the horizon.
#include <gtest/gtest.h>

#include "gl_window_fixture.h"
#include <cstdlib>
#include <string>

#include "platform/backend/gl_renderer.h"
#include "platform/backend/png_writer.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

constexpr int kWidth = 180, kHeight = 320;

float Brightness(glm::vec4 c) { return (c.r + c.g + c.b) / 3.0f; }

class GlLightAndWorldTest : public testing::GlWindowTest {
protected:
    void SetUp() override {
        OpenWindow(kWidth, kHeight);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        scene.AddSystem<UiSystem>();
        settings = &scene.AddSystem<RenderSettings>();
        settings->ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
        settings->autoShadowQuality = false;
        renderer = &scene.AddSystem<GlRenderer>(*window);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
        renderer->SetPresenting(false);

        GameObject& sunObject = scene.CreateObject("Sun");
        sun = &sunObject.AddComponent<Light>();
        sun->color = Color(0.7f, 0.7f, 0.7f, 1.0f);

        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 6, -4});
        cameraObject.GetTransform().SetEulerAngles({30, 0, 0});
        camera = &cameraObject.AddComponent<Camera>();
    }

    void AddGroundAndBox() {
        GameObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, 0, 10});
        ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(40, 40, 8), std::make_shared<Material>("Ground", Color(0.6f, 0.6f, 0.6f, 1)));
        GameObject& box = scene.CreateObject("Box");
        box.GetTransform().SetPosition({0, 3, 6});
        box.AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), std::make_shared<Material>("Box", Color(0.9f, 0.3f, 0.1f, 1)));
    }

    // The frame after one more: the shadow map a frame samples is drawn at the end of the one
    // before.
    const CapturedFrame& RenderSettled() {
        Frames(1);
        return Render();
    }
    const CapturedFrame& Render() {
        renderer->RequestCapture();
        Frames(1);
        EXPECT_TRUE(renderer->HasCapture());
        return renderer->Capture();
    }
    glm::vec4 At(const CapturedFrame& f, glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world, {kWidth, kHeight});
        return f.Pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }

    // With PINDROW_SHOT_DIR set, keeps the frame there as NAME.png to be looked at.
    static void Keep(const CapturedFrame& f, const char* name) {
        const char* dir = std::getenv("PINDROW_SHOT_DIR");
        std::string error;
        if (!dir) return;
        EXPECT_TRUE(WritePng(std::string(dir) + "/" + name + ".png", f, error)) << error;
    }

    RenderSettings* settings = nullptr;
    GlRenderer* renderer = nullptr;
    Light* sun = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GlLightAndWorldTest, ShadowDarkensTheGroundUnderABoxAndNotBesideIt) {
    AddGroundAndBox();
    struct Case {
        glm::vec3 sunAngles;
        glm::vec3 shadowAt;  // where the box's shadow falls on the ground
        ShadowQuality quality;
    };
    // Straight down, and slanted 60° so the shadow lands 3 / tan 60° further along +z.
    const Case cases[] = {{{90, 0, 0}, {0, 0, 6}, ShadowQuality::High},
                          {{90, 0, 0}, {0, 0, 6}, ShadowQuality::Low},
                          {{60, 0, 0}, {0, 0, 7.73f}, ShadowQuality::High}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sun " << c.sunAngles.x << "°, quality " << static_cast<int>(c.quality));
        sun->GetTransform().SetEulerAngles(c.sunAngles);
        settings->shadowQuality = c.quality;
        const CapturedFrame& f = RenderSettled();
        Keep(f, c.sunAngles.x > 80 ? "shadow_down" : "shadow_slant");
        EXPECT_EQ(renderer->Stats().shadowQuality, c.quality);
        EXPECT_GE(renderer->Stats().shadowCasters, 2);
        const float under = Brightness(At(f, c.shadowAt));
        const float beside = Brightness(At(f, c.shadowAt + glm::vec3(2.5f, 0, 0)));
        const float otherSide = Brightness(At(f, c.shadowAt - glm::vec3(2.5f, 0, 0)));
        EXPECT_LT(under, beside - 0.15f) << "under " << under << " beside " << beside;
        EXPECT_NEAR(beside, otherSide, 0.03f) << "the lit ground is even on both sides";
    }
    // Drawn within the frame, the map needs no frame before it.
    settings->shadowFromLastFrame = false;
    sun->GetTransform().SetEulerAngles({60, 0, 0});
    const CapturedFrame& now = Render();
    EXPECT_LT(Brightness(At(now, {0, 0, 7.73f})), Brightness(At(now, {2.5f, 0, 7.73f})) - 0.15f);
    // Off: the same spot is as bright as beside it.
    settings->shadowQuality = ShadowQuality::Off;
    sun->GetTransform().SetEulerAngles({90, 0, 0});
    const CapturedFrame& f = Render();
    EXPECT_EQ(renderer->Stats().shadowCasters, 0);
    EXPECT_NEAR(Brightness(At(f, {0, 0, 6})), Brightness(At(f, {2.5f, 0, 6})), 0.03f);
}

TEST_F(GlLightAndWorldTest, ShadowEdgeIsSoft) {
    AddGroundAndBox();
    sun->GetTransform().SetEulerAngles({90, 0, 0});
    settings->shadowQuality = ShadowQuality::High;
    const CapturedFrame& f = RenderSettled();
    // Across the box's edge at x = 1 the ground steps from shadow to sun over a few pixels, with
    // values between the two on the way.
    const float inside = Brightness(At(f, {0.5f, 0, 6})), outside = Brightness(At(f, {1.5f, 0, 6}));
    ASSERT_LT(inside, outside - 0.15f);
    const glm::vec3 a = camera->WorldToScreenPoint({0.5f, 0, 6}, {kWidth, kHeight});
    const glm::vec3 b = camera->WorldToScreenPoint({1.5f, 0, 6}, {kWidth, kHeight});
    int between = 0;
    for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x) {
        const float v = Brightness(f.Pixel(x, kHeight - 1 - static_cast<int>(a.y)));
        if (v > inside + 0.03f && v < outside - 0.03f) ++between;
    }
    EXPECT_GE(between, 1);
}

TEST_F(GlLightAndWorldTest, ContactShadowsGroundSmallCastersOnlyAndNeverFallOnThemselves) {
    sun->GetTransform().SetEulerAngles({50, 0, 0});
    GameObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, 0, 10});
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(40, 40, 8), std::make_shared<Material>("Ground", Color(0.6f, 0.6f, 0.6f, 1)));
    const auto red = std::make_shared<Material>("Box", Color(0.9f, 0.3f, 0.1f, 1));
    // A pickup floating over the ground, a prop standing on it, and a slab too wide for a disc
    // with a block standing on the slab.
    const auto add = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<MeshRenderer>(MeshBuilder::Box(size), red);
    };
    add("Pickup", {-1.5f, 1.2f, 6}, {1, 1, 1});
    add("Prop", {1.5f, 0.5f, 6}, {1, 1, 1});
    add("Slab", {0, 0.25f, 12}, {6, 0.5f, 4});
    add("Block", {0, 1.0f, 12}, {1, 1, 1});
    // A figure of two parts, which share one disc: overlapping discs would darken each other.
    add("Body", {3, 0.5f, 9}, {0.6f, 1, 0.6f});
    add("Head", {3, 1.3f, 9}, {0.5f, 0.5f, 0.5f});

    settings->shadowQuality = ShadowQuality::Off;
    const CapturedFrame off = Render();
    Keep(off, "contact_off");
    settings->shadowQuality = ShadowQuality::Contact;
    const CapturedFrame& f = Render();
    Keep(f, "contact");
    EXPECT_EQ(renderer->Stats().shadowQuality, ShadowQuality::Contact);
    EXPECT_EQ(renderer->Stats().contactShadows, 4) << "the ground and the slab are too wide for a disc";
    EXPECT_EQ(renderer->Stats().shadowCasters, 0) << "no shadow map is drawn";
    const auto& frames = renderer->ShadowFrames();
    EXPECT_EQ(frames[static_cast<std::size_t>(ShadowQuality::Off)], 1u);
    EXPECT_EQ(frames[static_cast<std::size_t>(ShadowQuality::Contact)], 1u);
    struct Spot {
        const char* what;
        glm::vec3 at;
        bool darker;
    };
    const Spot spots[] = {{"the ground under the pickup", {-1.5f, 0, 6}, true},
                          {"the ground at the prop's foot", {1.5f, 0, 5.35f}, true},
                          {"the slab at the block's foot", {0, 0.5f, 11.35f}, true},
                          {"the prop's top", {1.5f, 1.0f, 6}, false},
                          {"the block's top", {0, 1.5f, 12}, false},
                          {"the ground between them", {0, 0, 6}, false},
                          {"the slab away from the block", {2.2f, 0.5f, 11.2f}, false}};
    for (const Spot& s : spots) {
        const float was = Brightness(At(off, s.at)), now = Brightness(At(f, s.at));
        if (s.darker) {
            EXPECT_LT(now, was - 0.05f) << s.what << ": " << was << " -> " << now;
        } else {
            EXPECT_NEAR(now, was, 0.02f) << s.what;
        }
    }
}

TEST_F(GlLightAndWorldTest, RimLightBrightensOnlyTheSilhouetteOfMaterialsThatAskForIt) {
    sun->intensity = 0.0f;
    settings->rimLightColor = {0.8f, 0.8f, 0.8f, 1.0f};
    GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 3, 6});
    auto material = std::make_shared<Material>("Ball", Color(0.5f, 0.2f, 0.2f, 1));
    auto& renderer = ball.AddComponent<MeshRenderer>(MeshBuilder::Sphere(1.5f, 32, 24), material);
    const glm::vec3 centre{0, 3, 6};
    const glm::vec3 edge = centre + glm::vec3(1.45f, 0, 0);
    const CapturedFrame& plain = Render();
    const float plainEdge = Brightness(At(plain, edge)), plainCentre = Brightness(At(plain, centre));
    renderer.GetMaterial().rimLight = 1.0f;
    const CapturedFrame& rim = Render();
    Keep(rim, "rim");
    EXPECT_GT(Brightness(At(rim, edge)), plainEdge + 0.2f);
    EXPECT_NEAR(Brightness(At(rim, centre)), plainCentre, 0.05f);
}

TEST_F(GlLightAndWorldTest, OpenWaterMovesAndMeetsTheFogAtTheHorizon) {
    settings->fog = true;
    settings->fogStartDistance = 30.0f;
    settings->fogEndDistance = 300.0f;
    settings->fogColor = {0.8f, 0.85f, 0.9f, 1.0f};
    settings->skyByElevation = true;
    settings->sky = {{0.1f, 0.3f, 0.9f, 1.0f}, {}, {0.5f, 0.7f, 1.0f, 1.0f}, false};
    sun->GetTransform().SetEulerAngles({40, 30, 0});
    camera->GetTransform().SetEulerAngles({12, 0, 0});
    GameObject& sea = scene.CreateObject("Sea");
    sea.AddComponent<WaterSurface>();
    const CapturedFrame first = Render();
    EXPECT_GT(renderer->Stats().waterTriangles, 0);
    const glm::vec4 nearWater = At(first, {0, 0, 8});
    EXPECT_GT(nearWater.b, nearWater.r + 0.1f) << "water is blue";
    Frames(30);
    const CapturedFrame& later = Render();
    Keep(later, "water");
    int changed = 0;
    for (int y = kHeight / 2; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            if (glm::distance(first.Pixel(x, y), later.Pixel(x, y)) > 0.02f) ++changed;
        }
    }
    EXPECT_GT(changed, 20) << "waves and ripples moved";
    // Just above the horizon the sky is the fog's colour; far water under it is too.
    const glm::vec3 horizon = camera->WorldToScreenPoint({0, 0, 2000}, {kWidth, kHeight});
    const int row = kHeight - 1 - static_cast<int>(horizon.y);
    const glm::vec4 fog = settings->fogColor;
    EXPECT_LT(glm::distance(glm::vec3(later.Pixel(kWidth / 2, row - 2)), glm::vec3(fog)), 0.08f);
    EXPECT_LT(glm::distance(glm::vec3(later.Pixel(kWidth / 2, row + 3)), glm::vec3(fog)), 0.12f);
}

TEST_F(GlLightAndWorldTest, NightSkyHasStarsAndAMoon) {
    settings->skyByElevation = true;
    settings->sky = {{0.01f, 0.02f, 0.08f, 1.0f}, {}, {0.05f, 0.07f, 0.18f, 1.0f}, false};
    camera->GetTransform().SetEulerAngles({-45, 0, 0});  // looking up
    const CapturedFrame& dark = Render();
    auto countBright = [](const CapturedFrame& f) {
        int n = 0;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) n += Brightness(f.Pixel(x, y)) > 0.45f ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(countBright(dark), 0);
    settings->stars = 1.0f;
    const int stars = countBright(Render());
    EXPECT_GT(stars, 10);
    EXPECT_LT(stars, kWidth * kHeight / 20) << "stars are points";
    settings->moonDirection = -glm::normalize(glm::vec3(0, 1, 1));  // toward the view's centre
    settings->moonSize = 0.08f;
    const CapturedFrame& moon = Render();
    Keep(moon, "night");
    EXPECT_GT(Brightness(moon.Pixel(kWidth / 2, kHeight / 2)), 0.8f);
}

}  // namespace
}  // namespace pindrow
