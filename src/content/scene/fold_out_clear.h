// FoldOutClear: hides what the settings fold-out would cover (the menu's title) while the
// fold-out is open on its page, and shows it again once the fold-out closes there. Leaving the
// page is the page manager's business: nothing is shown again off the page. Sits on the settings
// knob. Leans on ConfigButton.
#pragma once

#include "flow/config_button.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class FoldOutClear : public Behaviour<FoldOutClear> {
public:
    Ref<ConfigButton> config;
    Ref<GameObject> covered;
    Ref<GameObject> page;

    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(config);
        visitor(covered);
        visitor(page);
    }

private:
    bool hidden = false;
};

}  // namespace pindrow
