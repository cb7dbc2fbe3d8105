// Names of the haptic patterns, for logs and tools.
#include "platform/services/haptic_pattern.h"

namespace pindrow {

std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Success: return "success";
        case HapticPattern::Failure: return "failure";
        case HapticPattern::SoftImpact: return "soft impact";
        case HapticPattern::RigidImpact: return "rigid impact";
    }
    return "unknown";
}

}  // namespace pindrow
