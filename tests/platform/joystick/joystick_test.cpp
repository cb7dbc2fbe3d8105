// The joystick base: input from the pointer's offset to the ring, the dead zone, the length limit,
// the release, and a derived joystick that moves its ring to the press point.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/joystick/joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// Extends the base the way a floating joystick does: the ring shows where the finger goes down.
class FloatingStick : public Behaviour<FloatingStick, Joystick> {
public:
    void OnStart() override {
        Joystick::OnStart();
        background->GetObject().SetActive(false);
    }
    void OnPointerDown(PointerEventData& data) override {
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
        background->GetObject().SetActive(true);
        Joystick::OnPointerDown(data);
    }
    void OnPointerUp(PointerEventData& data) override {
        background->GetObject().SetActive(false);
        Joystick::OnPointerUp(data);
    }
};

class JoystickTest : public testing::SceneTest {
protected:
    JoystickTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        scene.AddSystem<Input>(std::move(source));
        scene.AddSystem<UiSystem>();
        RectTransform& canvas = CreateUiObject(scene, "canvas");
        canvas.GetObject().AddComponent<Canvas>();
        canvas.GetObject().AddComponent<CanvasScaler>();
        // The touch area: the lower half of the screen.
        area = &CreateUiObject(scene, "joystick", &canvas.GetObject());
        area->Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        area->GetObject().AddComponent<Image>().SetColor({1, 1, 1, 0});
        ring = &CreateUiObject(scene, "ring", &area->GetObject());
        ring->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
        ring->GetObject().AddComponent<Image>().sprite = Sprite::Ring(0.2f);
        knob = &CreateUiObject(scene, "knob", &ring->GetObject());
        knob->SetSizeDelta({80, 80});
        knob->GetObject().AddComponent<Image>().sprite = Sprite::Circle();
    }
    template <class T>
    T& Attach() {
        T& stick = area->GetObject().AddComponent<T>();
        stick.background = ring;
        stick.handle = knob;
        return stick;
    }
    ScriptedInputSource* script;
    RectTransform* area;
    RectTransform* ring;
    RectTransform* knob;
};

TEST_F(JoystickTest, InputIsTheOffsetInRingRadiiWithDeadZoneAndLimit) {
    Joystick& stick = Attach<Joystick>();
    stick.deadZone = 0.3f;
    stick.handleRange = 0.5f;
    Frames(1);  // 1080 × 1920 at scale 1 would be the reference; the default window is 540 × 960
    const glm::vec2 centre(270, 240);  // the ring's centre in pixels; its radius is 50 pixels
    struct Step {
        glm::vec2 offset;
        glm::vec2 input;
    };
    const Step steps[] = {
        {{25, 0}, {0.5f, 0}},            // half a radius to the right
        {{10, -5}, {0, 0}},              // inside the dead zone
        {{0, -500}, {0, -1}},            // far below: limited to length 1
        {{30, 30}, {0.6f, 0.6f}},
        {{300, 300}, {0.70710677f, 0.70710677f}},
    };
    script->PointerDown(centre + steps[0].offset);
    for (int i = 1; i < 5; ++i) script->PointerMove(centre + steps[i].offset, 0, i);
    for (const Step& s : steps) {
        Frames(1);
        EXPECT_NEAR(stick.Horizontal(), s.input.x, 1e-5f);
        EXPECT_NEAR(stick.Vertical(), s.input.y, 1e-5f);
        // The knob travels handleRange radii at full input, in the ring's local units (radius 100).
        EXPECT_NEAR(knob->AnchoredPosition().x, s.input.x * 100 * 0.5f, 1e-3f);
    }
    EXPECT_TRUE(stick.IsHeld());
    script->PointerUp(centre + glm::vec2(300, 300));
    Frames(1);
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(0));
}

TEST_F(JoystickTest, SingleAxisJoystickReadsZeroOnTheOtherAxis) {
    Joystick& stick = Attach<Joystick>();
    stick.axes = JoystickAxes::Horizontal;
    Frames(1);
    script->PointerDown(glm::vec2(270, 240) + glm::vec2(-20, 45));
    Frames(1);
    EXPECT_NEAR(stick.Horizontal(), -0.4f, 1e-5f);
    EXPECT_EQ(stick.Vertical(), 0.0f);
}

TEST_F(JoystickTest, FloatingRingAppearsAtThePressAndLetsGoOnRequest) {
    FloatingStick& stick = Attach<FloatingStick>();
    Frames(1);
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
    script->PointerDown({100, 50});
    script->PointerMove({125, 50}, 0, 1);
    Frames(1);
    EXPECT_TRUE(ring->GetObject().ActiveSelf());
    const UiRect r = ring->ScreenRect();
    EXPECT_NEAR(r.Center().x, 100, 1e-3f);
    EXPECT_NEAR(r.Center().y, 50, 1e-3f);
    EXPECT_EQ(stick.Direction(), glm::vec2(0));  // pressed at the ring's centre
    Frames(1);
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);

    // The level ends while the finger is still down: a fresh press and release sent to the object.
    PointerEventData fresh;
    UiSystem::ExecutePointerDown(stick.GetObject(), fresh);
    UiSystem::ExecutePointerUp(stick.GetObject(), fresh);
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(0));
    script->PointerMove({200, 80}, 0, 0);  // the finger moves on: it steers nothing
    Frames(1);
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
}

TEST_F(JoystickTest, CopiesPointAtTheirOwnRingAndKnob) {
    Attach<Joystick>();
    GameObject& copy = scene.Copy(area->GetObject(), area->GetObject().Parent());
    Joystick* stick = copy.GetComponent<Joystick>();
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->background.Refers(copy.FindChild("ring")->GetComponent<RectTransform>()));
    EXPECT_TRUE(stick->handle.Refers(copy.FindChild("ring/knob")->GetComponent<RectTransform>()));
}

}  // namespace
}  // namespace pindrow
