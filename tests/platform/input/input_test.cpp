// The fold from raw events to snapshots: touch phases and deltas, the primary pointer, keys, the
// named axes and buttons, run through a real scene with a scripted source.
#include <limits>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

class InputTest : public testing::SceneTest {
protected:
    InputTest() {
        auto owned = std::make_unique<ScriptedInputSource>();
        script = owned.get();
        input = &scene.AddSystem<Input>(std::move(owned));
    }
    const InputSnapshot& Snap() const { return input->Snapshot(); }

    ScriptedInputSource* script;
    Input* input;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
    script->PointerDown({100, 200}, 7, 0);
    script->PointerMove({110, 195}, 7, 1);
    script->PointerUp({130, 190}, 7, 3);

    struct Step {
        TouchPhase phase;
        glm::vec2 position, delta;
        ButtonState pointer;
    };
    const Step steps[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}, {true, true, false}},
        {TouchPhase::Moved, {110, 195}, {10, -5}, {true, false, false}},
        {TouchPhase::Stationary, {110, 195}, {0, 0}, {true, false, false}},
        {TouchPhase::Ended, {130, 190}, {20, -5}, {false, false, true}},
    };
    for (const Step& s : steps) {
        Frames(1);
        ASSERT_EQ(Snap().touches.size(), 1u);
        const Touch& t = Snap().touches[0];
        EXPECT_EQ(t.id, 7);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.delta, s.delta);
        EXPECT_EQ(Snap().pointer, s.pointer);
        EXPECT_EQ(Snap().pointerPosition, s.position);
        EXPECT_EQ(Snap().pointerDelta, s.delta);
        // The steering drag counts only while the pointer is held: the lift's movement is no drag.
        EXPECT_EQ(Snap().PrimaryDrag(), s.pointer.held ? s.delta : glm::vec2(0.0f));
    }
    Frames(1);
    EXPECT_TRUE(Snap().touches.empty());
    EXPECT_EQ(Snap().pointer, (ButtonState{false, false, false}));
    EXPECT_EQ(Snap().pointerPosition, glm::vec2(130, 190));  // the last position stays readable
}

TEST_F(InputTest, TapWithinOneFrameReportsPressAndRelease) {
    script->PointerDown({5, 5}, 0, 0);
    script->PointerMove({8, 9}, 0, 0);
    script->PointerUp({8, 9}, 0, 0);
    Frames(1);
    EXPECT_EQ(Snap().pointer, (ButtonState{false, true, true}));
    ASSERT_EQ(Snap().touches.size(), 1u);
    EXPECT_EQ(Snap().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Snap().touches[0].delta, glm::vec2(3, 4));
}

TEST_F(InputTest, SecondFingerIsNeverThePrimaryPointer) {
    script->PointerDown({10, 10}, 1, 0);
    script->PointerDown({50, 50}, 2, 1);
    script->PointerUp({10, 10}, 1, 2);
    script->PointerMove({60, 50}, 2, 3);
    Frames(2);
    ASSERT_EQ(Snap().touches.size(), 2u);
    EXPECT_EQ(Snap().touches[0].id, 1);  // oldest first
    EXPECT_EQ(Snap().pointer, (ButtonState{true, false, false}));
    Frames(1);  // the primary lifts while the second finger stays
    EXPECT_EQ(Snap().pointer, (ButtonState{false, false, true}));
    Frames(1);  // the remaining finger moves: no new press, no primary
    EXPECT_EQ(Snap().pointer, (ButtonState{false, false, false}));
    EXPECT_EQ(Snap().touches[0].id, 2);
    EXPECT_EQ(Snap().touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Snap().PrimaryDrag(), glm::vec2(0.0f)) << "a second finger never steers";
    EXPECT_EQ(Snap().pointerPosition, glm::vec2(10, 10));
}

TEST_F(InputTest, KeysAreHeldPressedAndReleasedOnce) {
    script->KeyDown(Key::B, 0);
    script->KeyDown(Key::B, 1);  // a repeat
    script->KeyUp(Key::B, 2);
    Frames(1);
    EXPECT_TRUE(input->GetKey(Key::B) && input->GetKeyDown(Key::B) && !input->GetKeyUp(Key::B));
    Frames(1);
    EXPECT_TRUE(input->GetKey(Key::B) && !input->GetKeyDown(Key::B));
    Frames(1);
    EXPECT_TRUE(!input->GetKey(Key::B) && input->GetKeyUp(Key::B));
    Frames(1);
    EXPECT_FALSE(input->GetKeyUp(Key::B));
}

TEST_F(InputTest, AxesCombineKeysAndTheStick) {
    struct Case {
        std::vector<Key> keys;
        bool pad;
        glm::vec2 stick;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, false, {}, 0, 0},
        {{Key::A}, false, {}, -1, 0},
        {{Key::D}, false, {}, 1, 0},
        {{Key::A, Key::D}, false, {}, 0, 0},
        {{Key::LeftArrow, Key::UpArrow}, false, {}, -1, 1},
        {{Key::S}, false, {}, 0, -1},
        {{}, true, {0.1f, -0.15f}, 0, 0},                      // inside the dead zone
        {{}, true, {1.0f, -0.595f}, 1, -0.5f},                 // rescaled past the dead zone
        {{Key::A}, true, {0.5f, 0}, -1, 0},                    // the larger magnitude wins
        {{}, true, {3.0f, 0}, 1, 0},                           // clamped
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) script->KeyDown(k, 0);
        script->SetGamepad(c.pad, c.stick);
        Frames(1);
        EXPECT_NEAR(input->GetAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(input->GetAxis("Vertical"), c.vertical, 1e-5f);
        for (Key k : c.keys) script->KeyUp(k, 0);
        Frames(1);
    }
}

// An on-screen control's feed wins over the keys only when it is larger, lasts only for its
// frame, and ignores unknown axes and values that are not finite.
TEST_F(InputTest, AFedAxisTakesTheLargerMagnitudeForItsFrameOnly) {
    struct Case {
        bool keyA;
        float fed;
        float horizontal;
    };
    const Case cases[] = {
        {false, 0.4f, 0.4f},
        {false, -3.0f, -1.0f},   // clamped
        {true, 0.5f, -1.0f},     // the key is larger
        {false, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {false, std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        if (c.keyA) script->KeyDown(Key::A, 0);
        Frames(1);
        input->FeedAxis("Horizontal", c.fed);
        input->FeedAxis("No such axis", 1.0f);
        EXPECT_NEAR(input->GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.fed;
        EXPECT_EQ(input->GetAxis("Vertical"), 0.0f);
        if (c.keyA) script->KeyUp(Key::A, 0);
        Frames(1);
        EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f) << "a feed lasts for its frame only";
    }
}

TEST_F(InputTest, ButtonsPressOnceAcrossTheirBindings) {
    script->SetGamepad(true);
    script->KeyDown(Key::Space, 0);
    script->PadDown(GamepadButton::A, 1);  // a second binding while the first is held
    script->KeyUp(Key::Space, 2);
    script->PadUp(GamepadButton::A, 3);
    script->KeyPress(Key::LeftShift, 4, 0);  // down and up within one frame
    const ButtonState jump[] = {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}};
    for (const ButtonState& expected : jump) {
        Frames(1);
        EXPECT_EQ((ButtonState{input->GetButton("Jump"), input->GetButtonDown("Jump"), input->GetButtonUp("Jump")}), expected);
    }
    Frames(1);
    EXPECT_TRUE(input->GetButtonDown("Dash") && input->GetButtonUp("Dash") && !input->GetButton("Dash"));
}

TEST_F(InputTest, SceneWithoutInputReadsAnEmptySnapshot) {
    Scene bare;
    bare.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Input::Current(bare).touches.empty());
    EXPECT_EQ(Input::Current(bare).screenSize, glm::vec2(540, 960));
}

TEST_F(InputTest, TooManyTouchesAreIgnored) {
    for (int i = 0; i < Input::kMaxTouches + 5; ++i) script->PointerDown({float(i), 0}, i, 0);
    Frames(1);
    EXPECT_EQ(input->TouchCount(), Input::kMaxTouches);
}

}  // namespace
}  // namespace pindrow
