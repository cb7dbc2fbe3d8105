// ConfigButton: the fold-out settings menu; opening shows its buttons and grows them, closing
// shrinks them away (each hides itself when its shrink ends). Leans on Configbtn.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class ConfigButton : public Behaviour<ConfigButton> {
public:
    // The menu's buttons, each carrying a Configbtn. Set by the scene.
    std::vector<Ref<GameObject>> buttons;
    // Whether the menu is open.
    bool open = false;

    // Closes the menu when open, opens it otherwise.
    void ToggleConfig();
    // Shows every button (its enable step collapses it) and sets it growing.
    void OpenConfig();
    // Sets every button shrinking; a hidden button stays hidden.
    void CloseConfig();

    void VisitRefs(RefVisitor& visitor) override { visitor(buttons); }
};

}  // namespace pindrow
