// Lookups shared by every graphic.
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Canvas* Graphic::RootCanvas() const {
    Canvas* root = nullptr;
    for (const GameObject* o = &GetObject(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool Graphic::HitsScreenPoint(glm::vec2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace pindrow
