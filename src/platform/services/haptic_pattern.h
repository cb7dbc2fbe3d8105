// HapticPattern: the named feedback patterns the game asks for. How each one feels is the
// backend's business.
#pragma once

#include <string_view>

namespace pindrow {

enum class HapticPattern { Success, Failure, SoftImpact, RigidImpact };

// "success", "failure", "soft impact", "rigid impact".
std::string_view HapticPatternName(HapticPattern pattern);

}  // namespace pindrow
