// Toggle: an on/off control flipped by a click; shows `graphic` (a checkmark or an "on" icon)
// while on and raises onValueChanged(isOn) on every change.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/pointer_handlers.h"

namespace pindrow {

class Toggle : public Behaviour<Toggle>, public PointerClickHandler {
public:
    bool interactable = true;
    // Shown while on, hidden while off (may be empty).
    Ref<GameObject> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Changes the state; on a change, updates `graphic` and raises onValueChanged.
    void SetIsOn(bool value);
    // Changes the state and `graphic` without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override { ShowGraphic(); }
    void VisitRefs(RefVisitor& visitor) override { visitor(graphic); }

private:
    void ShowGraphic();
    bool isOn = true;
};

}  // namespace pindrow
