// LogHapticsBackend: plays a pattern by writing a debug line ("haptic: success") to a log; the
// backend of headless runs and of machines without a rumble device.
#pragma once

#include "platform/services/haptics_backend.h"

namespace pindrow {

class Log;

class LogHapticsBackend : public HapticsBackend {
public:
    // `log` must outlive the backend (the scene's log does).
    explicit LogHapticsBackend(Log& log) : log(log) {}
    void Play(HapticPattern pattern) override;

private:
    Log& log;
};

}  // namespace pindrow
