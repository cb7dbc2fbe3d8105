// NullHapticsBackend: the haptics device of a machine without one. Patterns are accepted and go
// nowhere, so the haptics service always has a backend to play through.
#pragma once

#include "platform/services/haptics_backend.h"

namespace pindrow {

class NullHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPattern pattern) override { (void)pattern; }
};

}  // namespace pindrow
