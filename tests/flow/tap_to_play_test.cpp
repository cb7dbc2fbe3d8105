// TapToPlay: starts the level while the pointer is held over it and it is the topmost interface
// element there, through the real input snapshot and UI raycast.
#include "flow/tap_to_play.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/services/analytics.h"
#include "platform/services/recording_analytics_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// On a 540×960 window the control covers x 170–370, y 430–530; a panel drawn above it covers
// its left half (x 70–270).
constexpr glm::vec2 kOverControl{330, 480};
// x 220 lies both in the control's 170–370 and in the panel's 70–270, so the pointer is over the
// control without it being the topmost element.
constexpr glm::vec2 kUnderPanel{220, 480};
constexpr glm::vec2 kElsewhere{40, 40};

// The fixture puts a control with TapToPlay and a partly overlapping panel on a canvas, and drives
// them with scripted pointer events through the real input and UI systems. A test queues events on
// `script`, runs frames so that they take effect, and then checks how many starts were reported
// and whether the control is still shown.
class TapToPlayTest : public testing::SceneTest {
protected:
    TapToPlayTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        // Input takes ownership in the next line. The raw pointer lets the tests go on feeding
        // events to the source.
        script = source.get();
        scene.AddSystem<Input>(std::move(source));
        scene.AddSystem<UiSystem>();
        auto backend = std::make_unique<RecordingAnalyticsBackend>();
        reports = &backend->events;
        scene.AddSystem<Analytics>(std::move(backend));

        GameManager& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        control = &Element("tap to play", canvas, {0, 0});
        // Inactive while TapToPlay is added, so the component first becomes active on a control
        // that already has its rectangle and image.
        control->SetActive(false);
        tap = &control->AddComponent<TapToPlay>();
        control->SetActive(true);
        // Created after the control under the same canvas, which draws it on top. The offset of
        // -100 moves the control's x range 170–370 to 70–270. Swapping the two creations would
        // turn the overlap around.
        Element("panel", canvas, {-100, 0});
        // Gives the manager the object that it shows in the main menu and hides when a level
        // starts.
        manager.TapToPlay = *control;
    }
    static GameObject& Element(const char* name, GameObject& canvas, glm::vec2 offset) {
        GameObject& o = canvas.GetScene().CreateObject(name, &canvas);
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition(offset);
        // The image gives the rectangle something for the UI raycast to hit.
        o.AddComponent<Image>();
        return o;
    }
    // Counts all recorded analytics events as starts, which works because these tests cause no
    // other reports.
    size_t Starts() const { return reports->size(); }

    ScriptedInputSource* script = nullptr;
    std::vector<AnalyticsEvent>* reports = nullptr;
    GameObject* control = nullptr;
    TapToPlay* tap = nullptr;
};

TEST_F(TapToPlayTest, TakesTheManagerWhenItStarts) {
    Frames(1);
    EXPECT_TRUE(tap->game.Refers(GameManager::Instance.Get()));
}

TEST_F(TapToPlayTest, HoldingOnTheControlStartsOnceAndHidesIt) {
    Frames(1);  // the main menu shows the control
    ASSERT_TRUE(control->ActiveSelf());
    script->PointerDown(kOverControl);
    Frames(1);
    EXPECT_EQ(Starts(), 1u);
    EXPECT_FALSE(control->ActiveSelf());
    EXPECT_FALSE(GameManager::Instance->gameOver);
    // The pointer still rests on the same spot, so a start that fired per held frame would raise
    // the count to 6.
    Frames(5);  // still held
    EXPECT_EQ(Starts(), 1u);
}

TEST_F(TapToPlayTest, AnElementAboveTheControlKeepsItFromStarting) {
    Frames(1);
    script->PointerDown(kUnderPanel);
    // Ten frames rule out a start that is merely late.
    Frames(10);
    EXPECT_EQ(Starts(), 0u);
    EXPECT_TRUE(control->ActiveSelf());
}

TEST_F(TapToPlayTest, DraggingOntoTheControlStartsAsSoonAsItIsOver) {
    Frames(1);
    script->PointerDown(kElsewhere);
    // The last argument sets how many frames later the move arrives, so the pointer visits one
    // place per frame: outside, outside, under the panel, and in the fourth frame over the free
    // part of the control.
    script->PointerMove({100, 300}, 0, 1);
    script->PointerMove(kUnderPanel, 0, 2);
    script->PointerMove(kOverControl, 0, 3);
    const size_t expected[] = {0, 0, 0, 1};
    for (size_t frame = 0; frame < 4; ++frame) {
        Frames(1);
        EXPECT_EQ(Starts(), expected[frame]) << frame;
    }
}

TEST_F(TapToPlayTest, APointerThatIsNotHeldDoesNothing) {
    Frames(1);
    script->PointerMove(kOverControl);  // hovering
    Frames(3);
    // A press does take place here, but away from the control, so neither half of the condition is
    // enough alone.
    script->Tap(kElsewhere);
    Frames(3);
    EXPECT_EQ(Starts(), 0u);
}

TEST_F(TapToPlayTest, WithoutAManagerTheControlStaysPut) {
    Frames(1);
    // Cleared only after the first frame, because the component takes the manager when it starts
    // and would overwrite an earlier change.
    tap->game = Ref<GameManager>();
    script->PointerDown(kOverControl);
    Frames(2);
    EXPECT_EQ(Starts(), 0u);
    EXPECT_TRUE(control->ActiveSelf());
}

}  // namespace
}  // namespace pindrow
