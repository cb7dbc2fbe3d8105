// Making room for the settings fold-out.
#include "content/scene/fold_out_clear.h"

namespace pindrow {

void FoldOutClear::OnLateFrame() {
    const ConfigButton* c = config.Get();
    GameObject* o = covered.Get();
    if (!c || !o) return;
    const GameObject* p = page.Get();
    const bool onPage = !p || p->ActiveInHierarchy();
    if (c->open && onPage && o->ActiveSelf()) {
        o->SetActive(false);
        // Marks the hiding as done here, so an object that something else switched off is not
        // shown on closing.
        hidden = true;
    } else if (hidden && !c->open) {
        // Cleared off the page too, so no later frame shows it.
        hidden = false;
        if (onPage) o->SetActive(true);
    }
}

}  // namespace pindrow
