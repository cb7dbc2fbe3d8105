// Canvas helpers.
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"

namespace pindrow {

bool Canvas::IsRoot() const {
    GameObject* parent = GetObject().Parent();
    return !parent || parent->GetComponentInParent<Canvas>() == nullptr;
}

}  // namespace pindrow
