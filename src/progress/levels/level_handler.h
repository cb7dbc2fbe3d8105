// LevelHandler: a marker component with no fields and no behaviour; level content may carry it.
// Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class LevelHandler : public Behaviour<LevelHandler> {};

}  // namespace pindrow
