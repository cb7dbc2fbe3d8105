// MoveUp: eases its prop up by dy above where it stood when last enabled, and writes nothing
// once it is there (a barrier that rises when the level content switches it on). Leans on the
// scene core only.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class MoveUp : public Behaviour<MoveUp> {
public:
    // Rise in world units; a negative rise never moves the prop (it already stands above).
    float dy = 0.0f;
    // Easing rate per second.
    float moveSpeed = 1.0f;

    // Takes the prop's world position as the start of the rise.
    void OnEnable() override;
    // While below startPos.y + dy: eases toward startPos + (0, dy, 0) by frame time × moveSpeed.
    void OnFrame() override;

    glm::vec3 StartPosition() const { return startPos; }

private:
    glm::vec3 startPos{0.0f};
};

}  // namespace pindrow
