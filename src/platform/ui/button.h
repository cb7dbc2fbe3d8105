// Button: a control that raises onClick when a pointer goes down and up over it while it is
// interactable. Bind an operation in the scene: button.onClick.Subscribe<&GameManager::StartGame>(gm).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handlers.h"

namespace pindrow {

class Button : public Behaviour<Button>, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;

    // True between a pointer-down on the button and the matching pointer-up.
    bool IsPressed() const { return pressed; }
    // Clicks the button from code: raises onClick when it is interactable and active.
    void Click();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};

}  // namespace pindrow
