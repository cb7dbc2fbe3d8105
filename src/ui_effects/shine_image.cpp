// ShineImage: the sweep, tested for its reset before it moves.
#include "ui_effects/shine_image.h"

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace pindrow {

void ShineImage::OnCreate() {
    rect = GetComponent<RectTransform>();
    ResetToStart();
}

void ShineImage::OnStart() { game = GameManager::Instance; }

void ShineImage::ResetToStart() { GetTransform().SetLocalPosition({startPos.x, startPos.y, 0.0f}); }

void ShineImage::OnFrame() {
    const GameManager* manager = game.Get();
    // Without a manager the game counts as not over, so the sweep runs on.
    if (stopOnGameOver && manager && manager->gameOver) {
        ResetToStart();
        return;
    }
    Transform& t = GetTransform();
    const float step = moveSpeed * Time().frameTime;
    if (moveUp) {
        // The mirror point lies ahead only if startPos.y is negative: from -100 the sweep runs
        // until y exceeds 100. The position is read again below, so a reset frame ends one step
        // past the start.
        if (t.LocalPosition().y > -startPos.y) ResetToStart();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.0f, step, 0.0f));
    } else {
        // The same test along x, with startPos.x negative.
        if (t.LocalPosition().x > -startPos.x) ResetToStart();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(step, 0.0f, 0.0f));
    }
}

}  // namespace pindrow
