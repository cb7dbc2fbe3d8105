// ShineImage: slides an interface image (a shine streak) across its parent, to the right or
// upward, from startPos to its mirror point −startPos, and starts over. Leans on the UI
// rectangle of its object and on GameManager's gameOver flag.
#pragma once

#include <glm/glm.hpp>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

class ShineImage : public Behaviour<ShineImage> {
public:
    // Sweep upward; otherwise to the right.
    bool moveUp = false;
    // Hold the image at its start while the game is over.
    bool stopOnGameOver = false;
    // Sweep speed in local units per second.
    float moveSpeed = 0.0f;
    // Start of the sweep in the parent's local space; the sweep ends at −startPos.
    glm::vec2 startPos{0.0f};

    // Takes its own rectangle and puts it at the start.
    void OnCreate() override;
    // Caches the game manager singleton.
    void OnStart() override;
    // Holds at the start while the game is over (when asked), else resets past the mirror point
    // and moves on by moveSpeed × frame time.
    void OnFrame() override;

    void VisitRefs(RefVisitor& visitor) override {
        visitor(game);
        visitor(rect);
    }

private:
    void ResetToStart();

    Ref<GameManager> game;
    Ref<RectTransform> rect;
};

}  // namespace pindrow
