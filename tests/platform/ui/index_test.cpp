// The UI system keeps its canvas and element lists from frame to frame: they follow elements that
// move between canvases, canvases that move under others, copies and removals, disabled
// elements, and rectangles that change size; and the layout puts back what game code moved.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace pindrow {
namespace {

using testing::UiTest;

std::vector<std::string> Drawn(Scene& scene) {
    std::vector<std::string> out;
    for (const UiDrawItem& item : UiSystem::DrawList(scene)) out.push_back(item.graphic->GetObject().Name());
    return out;
}

TEST_F(UiTest, ListsFollowTheHierarchy) {
    RectTransform& back = MakeCanvas(0);
    RectTransform& front = MakeCanvas(5);
    RectTransform& moving = MakeImage(back, "moving", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    MakeImage(back, "stay", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    MakeImage(front, "popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    Screen({1080, 1920});
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"moving", "stay", "popup"}));

    // Moved into the front canvas: drawn (and hit) after its popup, at once.
    moving.GetObject().SetParent(&front.GetObject(), false);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"stay", "popup", "moving"}));
    EXPECT_EQ(UiSystem::RaycastAll(scene, {540, 960}).front().object, &moving.GetObject());

    // A canvas under a disabled one is no root and draws nothing, until it leaves it.
    back.GetObject().GetComponent<Canvas>()->SetEnabled(false);
    front.GetObject().SetParent(&back.GetObject(), false);
    EXPECT_TRUE(Drawn(scene).empty());
    front.GetObject().SetParent(nullptr, false);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"popup", "moving"}));

    // Copies, disabled elements, hidden objects and removals.
    back.GetObject().GetComponent<Canvas>()->SetEnabled(true);
    scene.Copy(moving.GetObject(), &back.GetObject()).SetName("copy");
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"stay", "copy", "popup", "moving"}));
    moving.GetObject().GetComponent<Image>()->SetEnabled(false);
    scene.Find("stay")->SetActive(false);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"copy", "popup"}));
    scene.Destroy(*scene.Find("copy"));
    Frames(1);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"popup"}));
}

// What hides stays in the lists and is skipped: a hidden world-space canvas, a root canvas
// disabled on an active object, and a graphic hidden and shown again all draw, hit and lay out as
// if the lists had been built afresh.
TEST_F(UiTest, HiddenCanvasesAndElementsAreSkippedUntilTheyShowAgain) {
    RectTransform& screen = MakeCanvas(0);
    MakeImage(screen, "button", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
    GameObject& label = scene.CreateObject("label");
    label.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    label.AddComponent<RectTransform>().SetSizeDelta({200, 40});
    MakeImage(*label.GetComponent<RectTransform>(), "plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {190, 30}, {0, 0});
    GameObject& other = scene.CreateObject("other label");
    other.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    other.AddComponent<RectTransform>();
    MakeImage(*other.GetComponent<RectTransform>(), "other plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
    Screen({1080, 1920});
    const std::vector<std::string> all{"plate", "other plate", "button"};
    EXPECT_EQ(Drawn(scene), all);

    label.SetActive(false);
    Frames(1);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"other plate", "button"}));
    // Shown again, in its place among the world-space canvases.
    label.SetActive(true);
    EXPECT_EQ(Drawn(scene), all);

    // A screen canvas disabled on an active object: neither drawn nor hit.
    Canvas& canvas = *screen.GetObject().GetComponent<Canvas>();
    ASSERT_EQ(UiSystem::RaycastAll(scene, {540, 960}).size(), 1u);
    canvas.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"plate", "other plate"}));
    EXPECT_TRUE(UiSystem::RaycastAll(scene, {540, 960}).empty());
    canvas.SetEnabled(true);

    // A graphic hidden while its canvas grows, shown again: hit where the new layout put it.
    GameObject& button = *scene.Find("button");
    RectTransform& rect = *button.GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    button.SetActive(false);
    Frames(1);
    EXPECT_TRUE(UiSystem::RaycastAll(scene, {1080 - 50, 1920 - 50}).empty());
    Screen({540, 960});
    button.SetActive(true);
    const std::vector<UiHit> hits = UiSystem::RaycastAll(scene, {540 - 20, 960 - 20});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().object, &button);
    EXPECT_EQ(Drawn(scene), all);

    // A hidden canvas removed leaves the lists before its memory is freed, frames later.
    label.SetActive(false);
    Frames(1);
    scene.Destroy(label);
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"other plate", "button"}));
    }
}

// A disabled nested canvas hides what is below it, however its flag changed: on an active object,
// or while its object was inactive (when it hears no hook).
TEST_F(UiTest, ANestedCanvasHidesWhatIsBelowItWhileDisabled) {
    RectTransform& canvas = MakeCanvas(0);
    RectTransform& panel = MakeImage(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    Canvas& nested = panel.GetObject().AddComponent<Canvas>();
    MakeImage(panel, "inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
    Screen({1080, 1920});
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"panel", "inner"}));

    nested.SetEnabled(false);
    EXPECT_TRUE(Drawn(scene).empty());
    panel.GetObject().SetActive(false);
    nested.SetEnabled(true);
    Frames(1);
    panel.GetObject().SetActive(true);
    EXPECT_EQ(Drawn(scene), (std::vector<std::string>{"panel", "inner"}));
    panel.GetObject().SetActive(false);
    nested.SetEnabled(false);
    Frames(1);
    panel.GetObject().SetActive(true);
    EXPECT_TRUE(Drawn(scene).empty());
}

TEST_F(UiTest, LayoutRunsAgainWhenSomethingMoves) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& page = CreateUiObject(scene, "page", &canvas.GetObject());
    page.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 800}, {0, 0});
    RectTransform& corner = MakeImage(page, "corner", {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    Screen({1080, 1920});
    const Transform& t = corner.GetTransform();
    EXPECT_EQ(glm::vec2(t.LocalPosition()), glm::vec2(390, 390));

    // The page grows: the raycast sees the corner where it went at once, and after the next frame
    // the corner's transform has followed.
    const glm::vec2 newCorner(540 + 440, 960 + 240);
    EXPECT_TRUE(UiSystem::RaycastAll(scene, newCorner).empty());
    page.SetSizeDelta({1000, 600});
    const std::vector<UiHit> hits = UiSystem::RaycastAll(scene, newCorner);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().object, &corner.GetObject());
    Frames(1);
    EXPECT_EQ(glm::vec2(t.LocalPosition()), glm::vec2(490, 290));

    // Game code moving the canvas itself is put back; without its scaler the canvas is in pixels.
    canvas.GetTransform().SetLocalPosition({5, 5, 5});
    scene.Destroy(*canvas.GetObject().GetComponent<CanvasScaler>());
    Frames(1);
    Frames(1);
    EXPECT_EQ(canvas.GetTransform().LocalPosition(), glm::vec3(540, 960, 0));
    EXPECT_EQ(canvas.GetObject().GetComponent<Canvas>()->ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.SizeDelta(), glm::vec2(1080, 1920));
}

}  // namespace
}  // namespace pindrow
