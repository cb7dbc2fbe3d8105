// LogHapticsBackend: one debug line per pattern.
#include "platform/services/log_haptics_backend.h"

#include <string>

#include "platform/core/log.h"

namespace pindrow {

void LogHapticsBackend::Play(HapticPattern pattern) {
    log.Debug("haptic: " + std::string(HapticPatternName(pattern)));
}

}  // namespace pindrow
