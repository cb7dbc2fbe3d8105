// Canvas helpers.
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"

namespace pindrow {

// Tells a root canvas from a nested one by walking up from the object's parent, so a canvas never
// finds itself.
const ComponentFamily Canvas::kFamily{"Canvas"};

bool Canvas::IsRoot() const {
    for (const GameObject* o = GetObject().Parent(); o; o = o->Parent()) {
        if (o->GetFamilyComponent<Canvas>()) return false;
    }
    return true;
}

}  // namespace pindrow
