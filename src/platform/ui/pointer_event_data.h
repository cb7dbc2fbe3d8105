// PointerEventData: what a pointer event handler learns about the pointer (one finger or the
// mouse): where it is in window pixels (origin bottom-left, y up), how far it moved this frame,
// where it went down and which objects took the press and the drag.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pindrow {

struct PointerEventData {
    int32_t pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The object that received the pointer-down (or would receive the click).
    Ref<GameObject> pointerPress;
    // The object receiving drag events, and whether a drag is under way.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
};

}  // namespace pindrow
