// ShowWithPage: shows an object only while a page is up — the meter above the head belongs to
// play and would otherwise show through the menu and the win page. Sits on an object that stays
// active. Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class ShowWithPage : public Behaviour<ShowWithPage> {
public:
    // The page that must be up, the page (optional) that hides it again when drawn over it,
    // and the object shown with them.
    Ref<GameObject> page;
    Ref<GameObject> hiddenBy;
    Ref<GameObject> shown;

    // After the frame's page changes: `shown` is active exactly when `page` is up and
    // `hiddenBy` is not.
    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(page);
        visitor(hiddenBy);
        visitor(shown);
    }
};

}  // namespace pindrow
