// Showing the children of an object as it is shown.
#include "content/scene/show_children.h"

#include "platform/core/game_object.h"

namespace pindrow {

void ShowChildren::OnEnable() {
    // By index: a child's enable hook may create objects, which a guarded walk forbids. The
    // children are activated before the scene walks them, so each is enabled exactly once.
    GameObject& self = GetObject();
    for (int i = 0; i < self.ChildCount() && self.ActiveInHierarchy(); ++i) self.Child(i).SetActive(true);
}

}  // namespace pindrow
