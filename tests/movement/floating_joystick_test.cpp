// Scenario tests of the floating joystick on a real screen-space canvas fed by the input snapshot.
#include "movement/floating_joystick.h"

#include <gtest/gtest.h>

#include "movement_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pindrow::testing {
namespace {

// The fixture builds a canvas with a touch area over its whole surface and, inside it, a ring with
// a handle. Tests send finger events through the input snapshot, the UI system passes them to the
// joystick on the area, and the joystick places and shows the ring and turns the drag into a
// direction. Play has to be started before a press is expected to count.
class FloatingJoystickTest : public MovementTest {
protected:
    FloatingJoystickTest() {
        scene.AddSystem<UiSystem>();
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& area = scene.CreateObject("joystick area", &canvas);
        // The anchors span the parent from corner to corner with no extra size, so a press
        // anywhere on the canvas hits the area.
        area.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        area.AddComponent<Image>();
        ring = &scene.CreateObject("ring", &area);
        auto& ringRect = ring->AddComponent<RectTransform>();
        ringRect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
        // The ring appears under the finger, on top of the area. As a raycast target it could
        // catch the pointer in place of the joystick behind it.
        ring->AddComponent<Image>().raycastTarget = false;
        GameObject& knob = scene.CreateObject("handle", ring);
        auto& knobRect = knob.AddComponent<RectTransform>();
        knobRect.SetSizeDelta({80, 80});
        joystick = &area.AddComponent<FloatingJoystick>();
        joystick->background = &ringRect;
        joystick->handle = &knobRect;
        // The joystick starts in this frame, with ring and handle already assigned, and the ring
        // is hidden from then on.
        Frames(1);
        StartPlay();
    }
    GameObject* ring = nullptr;
    FloatingJoystick* joystick = nullptr;
};

TEST_F(FloatingJoystickTest, TheRingShowsAtThePressAndHidesOnRelease) {
    EXPECT_FALSE(ring->ActiveSelf());
    FingerDown({150, 300});
    EXPECT_TRUE(ring->ActiveSelf());
    const UiRect at = ring->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(at.Center().x, 150.0f, 1e-3f);
    EXPECT_NEAR(at.Center().y, 300.0f, 1e-3f);
    Drag({50, 0});  // half a ring radius to the right
    // The ring is 200 wide, so its radius is 100 and a drag of 50 gives 50 / 100 = 0.5.
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-3f);
    FingerUp();
    Frames(1);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST_F(FloatingJoystickTest, TheLevelEndLetsGoWhileAFingerIsStillDown) {
    FingerDown({150, 300});
    Drag({0, 100});
    // A drag of the full radius, 100 / 100, gives the full deflection.
    ASSERT_NEAR(joystick->Vertical(), 1.0f, 1e-3f);
    manager.LevelFinish(false, 0.0f);
    // No frame has run since the level finished, so the joystick must let go within the event
    // itself and not at its next update.
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    // This movement still belongs to the press that was let go, so it must neither steer nor bring
    // the ring back.
    Drag({-80, -40});  // the finger keeps moving: it steers nothing
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(ring->ActiveSelf());
}

}  // namespace
}  // namespace pindrow::testing
