// DisableOnTap: a marker the scene puts on controls that go away with the tap to play; it has
// no behaviour of its own. Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class DisableOnTap : public Behaviour<DisableOnTap> {};

}  // namespace pindrow
