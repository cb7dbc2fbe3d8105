// ShowChildren: each time its object is shown, shows every direct child again. The win page's
// reward diamonds hide themselves on arrival; this sits on their group so every win throws them
// anew. Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class ShowChildren : public Behaviour<ShowChildren> {
public:
    // Activates every direct child that is inactive; each one's enable hooks run now.
    void OnEnable() override;
};

}  // namespace pindrow
