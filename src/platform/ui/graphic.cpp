// Lookups shared by every graphic.
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

// Looks up a graphic's rectangle and canvas afresh on each call, through its object and the
// parents above it, and tests window points against that rectangle.
const ComponentFamily Graphic::kFamily{"Graphic"};

RectTransform* Graphic::Rect() const { return GetObject().GetFamilyComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    for (const GameObject* o = &GetObject(); o; o = o->Parent()) {
        if (Canvas* c = o->GetFamilyComponent<Canvas>()) return c;
    }
    return nullptr;
}

Canvas* Graphic::RootCanvas() const {
    Canvas* root = nullptr;
    for (const GameObject* o = &GetObject(); o; o = o->Parent()) {
        // Overwrites root on the way up, so the outermost canvas wins, where GetCanvas stops at
        // the nearest.
        if (Canvas* c = o->GetFamilyComponent<Canvas>()) root = c;
    }
    return root;
}

bool Graphic::HitsScreenPoint(glm::vec2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace pindrow
