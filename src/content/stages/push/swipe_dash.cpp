// The flick and the dash.
#include "content/stages/push/swipe_dash.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "flow/game_manager.h"
#include "movement/touch_movement.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"

namespace pindrow {

// Treats a dash as a countdown: a flick loads the time left with the full duration, and each later
// step spends some of it on a matching share of the distance. A new flick counts only once that
// time has run out, so one long swipe cannot stretch a dash. While the game is over the countdown
// stands still.
void SwipeDash::OnFrame() {
    const GameManager* manager = GameManager::Instance.Get();
    CharacterController* controller = GetComponent<CharacterController>();
    if (!manager || manager->gameOver || !controller || !(duration > 0.0f)) return;
    const TouchMovement* swipe = TouchMovement::Instance.Get();
    const InputSnapshot& input = Input::Current(GetScene());
    if (left <= 0.0f && swipe && swipe->direction != TouchMovement::Direction::none && !input.touches.empty() &&
        glm::length(input.touches[0].delta) > flickPixels) {
        left = duration;
    }
    if (left <= 0.0f) return;
    // The step is capped at the time left, so the moves asked for add up to distance. With a
    // duration of 0.2 and frames of 0.15, the steps are 0.15 and 0.05.
    const float dt = std::min(Time().frameTime, left);
    left -= dt;
    glm::vec3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    // Facing straight up or down leaves no flat direction to normalise, so this frame's share is
    // spent without a move.
    if (glm::length(forward) < 1e-4f) return;
    controller->Move(glm::normalize(forward) * (distance / duration) * dt);
}

}  // namespace pindrow
