// HapticsBackend: what actually plays a pattern (a log line, a recorder, a rumble device).
// Kept to one call so that a device backend is a few lines.
#pragma once

#include "platform/services/haptic_pattern.h"

namespace pindrow {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Plays `pattern` now, without blocking.
    virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace pindrow
