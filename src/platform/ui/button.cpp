// Button press state and click.
#include "platform/ui/button.h"

namespace pindrow {

// Pointer-down and pointer-up just track the pressed state, while a pointer click goes through
// Click, so input and code share one check.
void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerDown(PointerEventData& data) {
    (void)data;
    pressed = interactable;
}

void Button::OnPointerUp(PointerEventData& data) {
    (void)data;
    pressed = false;
}

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    Click();
}

}  // namespace pindrow
