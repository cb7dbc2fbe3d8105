// Rectangles laid out against the 1080 × 1920 reference at different window sizes, anchored
// positions kept across a resize, and screen points mapped into rectangles.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace pindrow {
namespace {

using testing::UiTest;

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-2f);
    EXPECT_NEAR(r.min.y, min.y, 1e-2f);
    EXPECT_NEAR(r.size.x, size.x, 1e-2f);
    EXPECT_NEAR(r.size.y, size.y, 1e-2f);
}

TEST_F(UiTest, LayoutFollowsTheScreenAtTwoSizes) {
    RectTransform& canvas = MakeCanvas();
    // The coin counter: top right, 40 × 60 units in from the corner.
    RectTransform& corner = MakeImage(canvas, "coins", {1, 1}, {1, 1}, {200, 100}, {-40, -60});
    // A page filling the canvas with a margin of 50 units.
    RectTransform& page = CreateUiObject(scene, "page", &canvas.GetObject());
    page.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0});
    // A button centred in the page, 300 units below its middle.
    RectTransform& button = MakeImage(page, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 150}, {0, -300});

    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    const Case cases[] = {{{540, 960}, 0, 0.5f}, {{1080, 2340}, 0, 1.0f}, {{1080, 2340}, 1, 2340.0f / 1920.0f}};
    for (const Case& c : cases) {
        canvas.GetObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Screen(c.screen);
        const float k = c.factor;
        EXPECT_NEAR(canvas.GetObject().GetComponent<Canvas>()->ScaleFactor(), k, 1e-5f);
        ExpectRect(canvas.ScreenRect(), {0, 0}, c.screen);
        ExpectRect(corner.ScreenRect(), c.screen - glm::vec2(240, 160) * k, glm::vec2(200, 100) * k);
        ExpectRect(page.ScreenRect(), glm::vec2(50) * k, c.screen - glm::vec2(100) * k);
        ExpectRect(button.ScreenRect(), c.screen / 2.0f + glm::vec2(-200, -375) * k, glm::vec2(400, 150) * k);
        EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-40, -60));  // kept across every resize
    }
}

TEST_F(UiTest, GameCodeMayMoveTheTransformDirectly) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& shine = MakeImage(canvas, "shine", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    Screen({1080, 1920});
    shine.GetTransform().SetLocalPosition({-300, 20, 0});  // as a sweeping effect does
    EXPECT_EQ(shine.AnchoredPosition(), glm::vec2(-300, 20));
    Screen({540, 960});
    ExpectRect(shine.ScreenRect(), glm::vec2(270, 480) + glm::vec2(-350, -30) * 0.5f, {50, 50});
    // A world position in window pixels, as a flying reward aims at the coin counter.
    shine.GetTransform().SetPosition({100, 200, 0});
    ExpectRect(shine.ScreenRect(), {75, 175}, {50, 50});
}

TEST_F(UiTest, ScreenPointMapsIntoARectangle) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& area = MakeImage(canvas, "area", {0, 0}, {0, 0}, {400, 200}, {100, 100});
    area.GetTransform().SetLocalScale({2, 2, 1});
    Screen({540, 960});  // factor 0.5: the area starts at (50, 50) pixels, 1 pixel per local unit
    glm::vec2 local;
    ASSERT_TRUE(area.ScreenPointToLocalPoint({150, 80}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 30, 1e-3f);
    EXPECT_TRUE(area.ContainsScreenPoint({449, 249}));
    EXPECT_FALSE(area.ContainsScreenPoint({451, 100}));
    area.GetTransform().SetLocalScale({0, 0, 0});  // collapsed: nothing maps, nothing is hit
    EXPECT_FALSE(area.ContainsScreenPoint({50, 50}));
    area.GetTransform().SetLocalEulerAngles({0, 90, 0});  // edge-on to the screen
    area.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_FALSE(area.ScreenPointToLocalPoint({60, 60}, local));
}

TEST_F(UiTest, WorldCanvasIsPlacedByItsObject) {
    // The meter: a bar on a world-space canvas whose object rides above the character.
    GameObject& character = scene.CreateObject("character");
    RectTransform& holder = CreateUiObject(scene, "meter", &character);
    holder.GetObject().AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    holder.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {0, 0});
    holder.GetTransform().SetLocalScale(glm::vec3(0.01f));
    RectTransform& fill = CreateUiObject(scene, "fill", &holder.GetObject());
    fill.Set({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    fill.GetObject().AddComponent<Image>();
    holder.GetTransform().SetLocalPosition({0, 6.5f, 0});
    character.GetTransform().SetPosition({2, 0, 30});
    Frames(1);
    const auto c = fill.WorldCorners();
    EXPECT_NEAR(c[0].x, 0.5f, 1e-4f);   // 3 units wide, centred on x = 2
    EXPECT_NEAR(c[2].x, 3.5f, 1e-4f);
    EXPECT_NEAR(c[0].y, 6.3f, 1e-4f);
    EXPECT_NEAR(c[2].z, 30.0f, 1e-4f);
    EXPECT_TRUE(UiSystem::RaycastAll(scene, {2, 6.5f}).empty());  // world canvases are not hit by window points
    const auto items = UiSystem::DrawList(scene);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].canvas->IsWorldSpace());
}

}  // namespace
}  // namespace pindrow
