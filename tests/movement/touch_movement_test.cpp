// Scenario tests of the swipe reader over the real input snapshot.
#include "movement/touch_movement.h"

#include <gtest/gtest.h>

#include "movement_fixture.h"

namespace pindrow::testing {
namespace {

using Dir = TouchMovement::Direction;

// The larger component picks the axis and its sign picks the direction, but only if it also
// exceeds the minimum. For (1, −3) the y part wins, 3 against 1, and the minus makes it down. Both
// comparisons are strict, so ties and a movement of exactly 0.1 give none.
TEST(SwipeDirectionTest, TheAxisThatMovedMoreThanTheMinimumAndTheOtherWins) {
    struct Case {
        glm::vec2 movement;
        Dir expected;
    } cases[] = {
        {{3, 1}, Dir::right},     {{-3, 1}, Dir::left},     {{1, 3}, Dir::up},
        {{1, -3}, Dir::down},     {{2, 2}, Dir::none},      {{-2, 2}, Dir::none},  // a tie: neither axis wins
        {{0.1f, 0}, Dir::none},   {{0, -0.1f}, Dir::none},  // exactly the minimum is no swipe
        {{0.11f, 0}, Dir::right}, {{0, 0}, Dir::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.movement.x << ", " << c.movement.y);
        EXPECT_EQ(TouchMovement::SwipeDirection(c.movement, 0.1f), c.expected);
    }
}

class TouchMovementTest : public MovementTest {
protected:
    // The base fixture has already run its frame before the reader exists, so the reader needs a
    // frame of its own to start, and that must come before play begins.
    TouchMovementTest() : reader(scene.CreateObject("swipe").AddComponent<TouchMovement>()) {
        Frames(1);  // start: the manager shows the menu, the reader takes it
        StartPlay();
    }
    TouchMovement& reader;
};

// The direction is worked out afresh from each frame's movement, not held from the last swipe: the
// diagonal (6, 6) is a tie and resets it to none, while the magnitude stays at 5 because the
// finger is still down.
TEST_F(TouchMovementTest, TouchModeReadsTheFirstFingersMovementAndPublishesMaxDelta) {
    EXPECT_EQ(TouchMovement::Instance.Get(), &reader);
    EXPECT_EQ(reader.inputType, TouchMovement::InputType::Touch);
    FingerDown();
    EXPECT_EQ(reader.direction, Dir::none);
    EXPECT_EQ(reader.delta, 5.0f);  // a finger is down: the magnitude is maxDelta
    Drag({-12, 4});
    EXPECT_EQ(reader.direction, Dir::left);
    Drag({0, -9});
    EXPECT_EQ(reader.direction, Dir::down);
    Drag({6, 6});
    EXPECT_EQ(reader.direction, Dir::none);
    EXPECT_EQ(reader.delta, 5.0f);
    FingerUp();
    Frames(2);
    EXPECT_EQ(reader.direction, Dir::none);
    EXPECT_EQ(reader.delta, 0.0f);
}

// Held keys stay down across frames, so each change shows the next key in the order left, right,
// down taking over.
TEST_F(TouchMovementTest, ArrowsModeTakesTheFirstHeldArrowInPriorityOrder) {
    reader.inputType = TouchMovement::InputType::Arrows;
    KeyDown(Key::DownArrow);
    KeyDown(Key::RightArrow);
    Frames(1);
    EXPECT_EQ(reader.direction, Dir::right);
    EXPECT_EQ(reader.delta, 5.0f);
    KeyDown(Key::LeftArrow);
    Frames(1);
    EXPECT_EQ(reader.direction, Dir::left);  // left and right together: left
    KeyUp(Key::LeftArrow);
    KeyUp(Key::RightArrow);
    Frames(1);
    EXPECT_EQ(reader.direction, Dir::down);
    KeyUp(Key::DownArrow);
    Frames(1);
    EXPECT_EQ(reader.direction, Dir::none);
    EXPECT_EQ(reader.delta, 0.0f);
}

TEST_F(TouchMovementTest, MouseModeCapsTheMagnitudeAndKeepsTheDirection) {
    reader.inputType = TouchMovement::InputType::Arrows;
    KeyDown(Key::UpArrow);
    Frames(1);
    // No frame runs between this release and the change of mode, so arrows mode never sees the key
    // go up and the direction stays at up. That leaves a value other than none for mouse mode to
    // preserve.
    KeyUp(Key::UpArrow);
    reader.inputType = TouchMovement::InputType::Mouse;
    FingerDown();
    Drag({12, 0});
    // The magnitude is the movement capped at 5: 12 becomes 5, and −3 below becomes 3.
    EXPECT_EQ(reader.delta, 5.0f);
    Drag({-3, 0});
    EXPECT_EQ(reader.delta, 3.0f);
    EXPECT_EQ(reader.direction, Dir::up);  // mouse mode never changes the direction
    FingerUp();
    Frames(1);
    EXPECT_EQ(reader.delta, 0.0f);
}

TEST_F(TouchMovementTest, WhileTheGameIsOverTheLastValuesStay) {
    FingerDown();
    Drag({20, 0});
    // From here the reader must ignore the lifted finger. During play the same lift and two frames
    // would give none and 0, as the touch mode test shows.
    manager.LevelFinish(false, 0.0f);
    FingerUp();
    Frames(2);
    EXPECT_EQ(reader.direction, Dir::right);
    EXPECT_EQ(reader.delta, 5.0f);
}

TEST_F(TouchMovementTest, ASecondReaderRemovesItsOwnObjectAndTheFirstStaysInCharge) {
    GameObject& second = scene.CreateObject("second swipe");
    second.AddComponent<TouchMovement>();
    Frames(1);
    // The lookup goes by name because the frame has removed the object, so the reference `second`
    // must not be used any more.
    EXPECT_EQ(scene.Find("second swipe"), nullptr);
    EXPECT_EQ(TouchMovement::Instance.Get(), &reader);
}

}  // namespace
}  // namespace pindrow::testing
