// Toggle state changes.
#include "platform/ui/toggle.h"

namespace pindrow {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // The new state and the graphic are in place before the event goes out; a listener that sets
    // the same value again stops at the check above.
    isOn = value;
    ShowGraphic();
    onValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    (void)data;
    if (interactable && IsActiveAndEnabled()) SetIsOn(!isOn);
}

}  // namespace pindrow
