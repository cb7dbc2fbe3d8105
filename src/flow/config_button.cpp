// ConfigButton: open, close and toggle of the settings menu.
#include "flow/config_button.h"

#include "flow/configbtn.h"

namespace pindrow {

// Drives the menu buttons only through their grow and shrink flags; the scaling itself happens in
// each button's own frame step.
void ConfigButton::ToggleConfig() {
    if (open) {
        CloseConfig();
    } else {
        OpenConfig();
    }
}

void ConfigButton::OpenConfig() {
    open = true;
    for (const Ref<GameObject>& button : buttons) {
        GameObject* object = button.Get();
        if (!object) continue;
        object->SetActive(true);
        if (auto* animation = object->GetComponent<Configbtn>()) {
            animation->grow = true;
            // A leftover shrink would start as soon as the growth ended and hide the button again.
            animation->shrink = false;
        }
    }
}

void ConfigButton::CloseConfig() {
    open = false;
    for (const Ref<GameObject>& button : buttons) {
        GameObject* object = button.Get();
        if (!object) continue;
        if (auto* animation = object->GetComponent<Configbtn>()) {
            animation->shrink = true;
            // Growing takes precedence in the button's frame step, so a button closed halfway must
            // stop growing first.
            animation->grow = false;
        }
    }
}

}  // namespace pindrow
