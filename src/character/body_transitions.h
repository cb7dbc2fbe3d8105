// Body transitions: which of the eight body states a body change leads to. The character manager
// switches models by this table; it leans only on the look record's state enumeration.
#pragma once

#include <optional>

#include "character/character_stats.h"

namespace pindrow {

// The six body changes that pickups ask for.
enum class BodyChange { GrowMuscle = 0, LoseMuscle = 1, ActivateSaya = 2, DisableSaya = 3, ToMan = 4, ToWoman = 5 };

// The state `change` turns `from` into, or nothing when the body is not switched (the change does
// not apply to that body, or `from` is not one of the eight states).
std::optional<CharacterStats::CharacterState> BodyTransition(CharacterStats::CharacterState from, BodyChange change);

}  // namespace pindrow
