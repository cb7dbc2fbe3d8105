// Rumble strengths per pattern: short and light for impacts, longer for the level's end.
#include "platform/backend/sdl_rumble_haptics.h"

#include <SDL2/SDL.h>

#include "platform/backend/sdl_events.h"

namespace pindrow {

void SdlRumbleHaptics::Play(HapticPattern pattern) {
    SDL_GameController* c = events->Controller();
    if (!c) return;
    struct Feel {
        float low, high;
        Uint32 ms;
    };
    Feel f{};
    switch (pattern) {
        case HapticPattern::Success: f = {0.35f, 0.6f, 160}; break;
        case HapticPattern::Failure: f = {0.8f, 0.5f, 320}; break;
        case HapticPattern::SoftImpact: f = {0.15f, 0.3f, 40}; break;
        case HapticPattern::RigidImpact: f = {0.5f, 0.9f, 70}; break;
    }
    SDL_GameControllerRumble(c, static_cast<Uint16>(f.low * 65535.0f), static_cast<Uint16>(f.high * 65535.0f), f.ms);
}

}  // namespace pindrow
