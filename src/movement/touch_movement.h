// TouchMovement: the run-wide swipe reader. While a level is played it turns the first touch's
// movement, the arrow keys or a horizontal mouse drag into a direction and a magnitude that any
// component may read. Leans on the scene core, the input snapshot and the game manager's gameOver.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class GameManager;

class TouchMovement : public Behaviour<TouchMovement> {
public:
    // Where the swipe comes from.
    enum class InputType : int32_t { Touch = 0, Arrows = 1, Mouse = 2 };
    // The swipe of the current frame.
    enum class Direction : int32_t { left = 0, right = 1, up = 2, down = 3, none = 4 };

    // The single live reader; a second one removes its own object when created.
    static inline Ref<TouchMovement> Instance;

    // The swipe direction of the current frame.
    Direction direction = Direction::none;
    // A touch must move more than this many pixels in a frame along its main axis to swipe.
    float minMovement = 0.1f;
    // The input source; Touch once the component is created.
    InputType inputType = InputType::Touch;
    // Magnitude while a finger is down or an arrow is held; the cap of a mouse drag.
    float maxDelta = 5.0f;
    // The magnitude of the current frame.
    float delta = 0.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void VisitRefs(RefVisitor& visitor) override;

    // The swipe of a touch that moved by `movement` pixels this frame: the axis that moved more
    // than `minMovement` and more than the other wins; a tie or a small move is none.
    static Direction SwipeDirection(glm::vec2 movement, float minMovement);

private:
    void GetInput();
    float GetMouseInput();

    Ref<GameManager> game;
    float xMovement = 0.0f;
};

}  // namespace pindrow
