// The choice gate's fade.
#include "character/choice_portal.h"

namespace pindrow {

void ChoicePortal::VisitRefs(RefVisitor& visitor) {
    visitor(disableObjects);
    visitor(transparentMeshes);
}

void ChoicePortal::OnCreate() {
    for (const Ref<MeshRenderer>& r : transparentMeshes) {
        // The returned instance is dropped on purpose: the call is made for its side effect, and
        // DisablePortals asks for the instance again later.
        if (MeshRenderer* renderer = r.Get()) renderer->GetMaterialInstance();
    }
}

void ChoicePortal::DisablePortals() {
    static const int baseColor = Material::PropertyId("_BaseColor");
    for (const Ref<GameObject>& o : disableObjects) {
        if (GameObject* object = o.Get()) object->SetActive(false);
    }
    for (const Ref<MeshRenderer>& r : transparentMeshes) {
        MeshRenderer* renderer = r.Get();
        if (!renderer) continue;
        // The colour is read back first so that each mesh keeps its own tint. Alpha is set rather
        // than scaled, so a second call leaves the same result.
        Color c = renderer->GetMaterialInstance()->GetColor(baseColor);
        c.a = kFadedAlpha;
        renderer->GetMaterialInstance()->SetColor(baseColor, c);
    }
}

}  // namespace pindrow
