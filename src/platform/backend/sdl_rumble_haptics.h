// SdlRumbleHaptics: the haptics backend that plays patterns as game-controller rumble; with no
// controller connected a pattern goes nowhere. Leans on SdlEvents (the open controller) and SDL2.
#pragma once

#include "platform/services/haptics_backend.h"

namespace pindrow {

class SdlEvents;

class SdlRumbleHaptics : public HapticsBackend {
public:
    // Rumbles the controller `events` keeps open; `events` must outlive this backend.
    explicit SdlRumbleHaptics(SdlEvents& events) : events(&events) {}
    void Play(HapticPattern pattern) override;

private:
    SdlEvents* events;
};

}  // namespace pindrow
