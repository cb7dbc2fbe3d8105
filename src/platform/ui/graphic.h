// Graphic: what every drawn user-interface element shares (Image, Text): a colour, whether the UI
// raycast sees it, and the RectTransform and Canvas it lives in. Concrete graphics derive through
// Behaviour<T, Graphic>.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/ui_changes.h"

namespace pindrow {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    // RGBA in [0, 1]; white by default.
    glm::vec4 GetColor() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    // Whether the UI raycast (and so pointer events) can hit this element.
    bool raycastTarget = true;

    // The RectTransform on the same object, or nullptr (then the element is neither drawn nor hit).
    RectTransform* Rect() const;
    // The nearest Canvas on this object or above it, or nullptr.
    Canvas* GetCanvas() const;
    // The root canvas this element is drawn with, or nullptr.
    Canvas* RootCanvas() const;
    // True when a window point hits this element: active, raycast target, inside its rectangle.
    bool HitsScreenPoint(glm::vec2 screenPoint) const;
    // Every graphic type, found by the UI index without dynamic_cast.
    static const ComponentFamily kFamily;
    const ComponentFamily* Family() const override { return &kFamily; }
    // The UI system picks the shown graphics out of its lists again when one is shown or hidden,
    // and drops a graphic from them as it leaves the scene. A graphic type that overrides these
    // calls them.
    void OnEnable() override { UiChanges::Note(UiChanges::kShown); }
    void OnDisable() override { UiChanges::Note(UiChanges::kShown); }
    void OnDestroy() override { mark.Removed(); }

protected:
    glm::vec4 color{1.0f};

private:
    UiChanges::Mark<UiChanges::kElements> mark;
};

}  // namespace pindrow
