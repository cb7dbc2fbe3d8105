// The swipe reader's three input modes over the scene's input snapshot.
#include "movement/touch_movement.h"

#include <algorithm>
#include <cmath>

#include "flow/game_manager.h"
#include "platform/input/input.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

namespace pindrow {

// Turns one frame of input into the public `direction` and `delta`. OnCreate claims the single
// Instance and OnFrame then polls the source named by inputType. Once gameOver is set polling
// stops, so the last values stay in place until it resumes or OnStart clears them.
void TouchMovement::OnCreate() {
    if (!RegisterSingleton(Instance, *this, SingletonPolicy::FirstWinsOthersLeave)) return;
    GetScene().KeepAcrossLoads(GetObject());
    inputType = InputType::Touch;
}

void TouchMovement::OnDestroy() {
    // A rejected duplicate is destroyed too, and without this check it would clear the reference
    // to the reader that won.
    if (Instance.Refers(this)) Instance.Reset();
}

void TouchMovement::OnStart() {
    delta = 0.0f;
    direction = Direction::none;
    game = GameManager::Instance;
}

void TouchMovement::VisitRefs(RefVisitor& visitor) { visitor(game); }

void TouchMovement::OnFrame() {
    const GameManager* manager = game.Get();
    if (!manager || manager->gameOver) return;
    GetInput();
}

TouchMovement::Direction TouchMovement::SwipeDirection(glm::vec2 movement, float minMovement) {
    const float ax = std::abs(movement.x);
    const float ay = std::abs(movement.y);
    // Both comparisons are strict: (3, -4) fails here because 3 is less than 4 and gives down
    // below, while (2, 2) fails both tests and gives none.
    if (ax > minMovement && ax > ay) return movement.x >= 0.0f ? Direction::right : Direction::left;
    if (ay > minMovement && ay > ax) return movement.y > 0.0f ? Direction::up : Direction::down;
    return Direction::none;
}

void TouchMovement::GetInput() {
    const InputSnapshot& input = Input::Current(GetScene());
    switch (inputType) {
        case InputType::Touch:
            if (input.touches.empty()) {
                delta = 0.0f;
                direction = Direction::none;
            } else {
                direction = SwipeDirection(input.touches[0].delta, minMovement);
                // The magnitude is full as soon as a finger is down, even if it rests and the
                // direction is none.
                delta = maxDelta;
            }
            break;
        case InputType::Arrows: {
            static constexpr struct {
                Key key;
                Direction direction;
            } kArrows[] = {{Key::LeftArrow, Direction::left},
                           {Key::RightArrow, Direction::right},
                           {Key::UpArrow, Direction::up},
                           {Key::DownArrow, Direction::down}};
            delta = 0.0f;
            direction = Direction::none;
            // Table order settles several held arrows: left wins over right, then up, then down.
            for (const auto& arrow : kArrows) {
                if (input.KeyHeld(arrow.key)) {
                    direction = arrow.direction;
                    delta = maxDelta;
                    break;
                }
            }
            break;
        }
        case InputType::Mouse:
            GetMouseInput();
            break;
    }
}

float TouchMovement::GetMouseInput() {
    const InputSnapshot& input = Input::Current(GetScene());
    xMovement = input.PrimaryDrag().x;
    // Only the size goes into delta: a drag of -8 with maxDelta 5 gives 5, and the sign stays in
    // xMovement.
    delta = std::min(maxDelta, std::abs(xMovement));
    return xMovement;
}

}  // namespace pindrow
