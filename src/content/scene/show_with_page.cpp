// Following a page's visibility.
#include "content/scene/show_with_page.h"

namespace pindrow {

void ShowWithPage::OnLateFrame() {
    const GameObject* p = page.Get();
    GameObject* o = shown.Get();
    if (!p || !o) return;
    const GameObject* over = hiddenBy.Get();
    const bool up = p->ActiveInHierarchy() && !(over && over->ActiveInHierarchy());
    // Compares ActiveSelf, not ActiveInHierarchy, so an inactive parent of `shown` does not lead
    // to a SetActive call on every frame.
    if (o->ActiveSelf() != up) o->SetActive(up);
}

}  // namespace pindrow
