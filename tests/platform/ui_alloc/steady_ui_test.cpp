// A frame of the user interface where nothing came, went or changed its size makes no heap
// allocation; one where game code animates what it usually does (fills, colours, transforms, a
// rectangle's size) makes none either once the buffers have grown. Only the UI's share of the
// frame is counted (its two frame steps, the draw list, a raycast, the camera and sun lookups):
// the rest of the frame belongs to other systems.
#include <gtest/gtest.h>

#include <vector>

#include "../ui/ui_fixture.h"
#include "alloc_counter.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/text.h"

namespace pindrow::testing {
namespace {

class SteadyUiTest : public UiTest {
protected:
    // A page like the game's: a scaled overlay canvas with panels, bars and labels two levels
    // deep, a second overlay on top and a world-space canvas with a bar.
    void Build() {
        script->SetScreenSize({540, 960});
        RectTransform& canvas = MakeCanvas(0);
        for (int p = 0; p < 6; ++p) {
            RectTransform& page = MakeImage(canvas, "page", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1600}, {0, 0});
            for (int i = 0; i < 8; ++i) {
                RectTransform& row = MakeImage(page, "row", {0.5f, 1.0f}, {0.5f, 1.0f}, {800, 120}, {0, -150.0f * i});
                Text& label = CreateUiObject(scene, "label", &row.GetObject()).GetObject().AddComponent<Text>();
                label.SetText("Level 12");
                if (p == 0 && i == 0) bar = row.GetObject().GetComponent<Image>();
            }
            if (p > 0) page.GetObject().SetActive(false);
            if (p == 0) firstPage = &page;
        }
        RectTransform& top = MakeCanvas(5);
        MakeImage(top, "popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});

        GameObject& holder = scene.CreateObject("meter");
        holder.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        RectTransform& meter = holder.AddComponent<RectTransform>();
        meter.SetSizeDelta({200, 30});
        MakeImage(meter, "fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {190, 20}, {0, 0});

        // The render settings keep the scene's camera and light lists between frames.
        scene.AddSystem<RenderSettings>();
        GameObject& cameraObject = scene.CreateObject("camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Camera>();
        scene.CreateObject("sun").AddComponent<Light>();
    }

    // The UI work of one frame, after the scene ticked: its allocations.
    uint64_t UiFrame() {
        UiSystem& ui = *scene.GetSystem<UiSystem>();
        AllocationScope scope;
        ui.OnFrameBegin(scene);
        UiSystem::LayoutCanvases(scene);
        UiSystem::RaycastAll(scene, {270, 480}, hits);
        ui.OnRender(scene);
        UiSystem::DrawList(scene, drawn);
        if (!Camera::Main(scene) || !Light::Sun(scene)) ADD_FAILURE() << "camera or sun lost";
        return scope.Count();
    }

    Image* bar = nullptr;
    RectTransform* firstPage = nullptr;
    std::vector<UiDrawItem> drawn;
    std::vector<UiHit> hits;
};

TEST_F(SteadyUiTest, StillFramesAllocateNothing) {
    Build();
    // Warm up: the lists are built and the buffers grow to their size.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        UiFrame();
    }
    const std::size_t items = drawn.size();
    ASSERT_GT(items, 10u);
    ASSERT_FALSE(hits.empty());

    uint64_t allocations = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        allocations += UiFrame();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(drawn.size(), items);
}

TEST_F(SteadyUiTest, AnimatedFramesAllocateNothing) {
    Build();
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        UiFrame();
    }

    uint64_t allocations = 0;
    float height = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const float t = static_cast<float>(i) / 300.0f;
        bar->SetFillAmount(t);
        bar->SetColor({1, t, 0, 1});
        bar->GetTransform().SetLocalScale(glm::vec3(1.0f + 0.1f * t));
        // A page growing makes its rows follow: the layout pass runs again.
        height = 1600.0f + 100.0f * t;
        firstPage->SetSizeDelta({900, height});
        allocations += UiFrame();
        Frames(1);
    }
    EXPECT_EQ(allocations, 0u);
    // The first row stayed at the top of the page that grew: the layout pass moved it (read from
    // the Transform, before any rectangle query could bring it along).
    EXPECT_FLOAT_EQ(bar->GetTransform().LocalPosition().y, height * 0.5f);
}

// A label that comes with a level's copy (a "Well done!" page, a "+1" popup) and is drawn for the
// first time during play: its room was taken when it was made and copied, in the frame that
// prepared the level, not in the frame that first shows it.
TEST_F(SteadyUiTest, ALabelsFirstLayoutAllocatesNothing) {
    Build();
    RectTransform& canvas = MakeCanvas(3);
    GameObject& page = scene.CreateTemplate("level end");
    RectTransform& box = page.AddComponent<RectTransform>();
    box.SetSizeDelta({400, 100});
    page.AddComponent<Text>().SetText("Well done!");
    Text& made = CreateUiObject(scene, "coins", &canvas.GetObject()).GetObject().AddComponent<Text>();
    made.SetText("+1");
    Text* copied = scene.Copy(page, &canvas.GetObject()).GetComponent<Text>();
    ASSERT_NE(copied, nullptr);
    Frames(1);
    (void)TextLayout::Build("x", {}, {}, {});  // the glyph atlas is baked once, at the first text

    AllocationScope scope;
    const std::size_t quads = copied->Layout().quads.size() + made.Layout().quads.size();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(quads, 11u);  // "Welldone!" and "+1": spaces draw no quad
}

}  // namespace
}  // namespace pindrow::testing
