// RecordingHapticsBackend: keeps every pattern played, in order, for tests to assert on.
#pragma once

#include <vector>

#include "platform/services/haptics_backend.h"

namespace pindrow {

class RecordingHapticsBackend : public HapticsBackend {
public:
    void Play(HapticPattern pattern) override { played.push_back(pattern); }

    std::vector<HapticPattern> played;
};

}  // namespace pindrow
