// Haptics: the switch sits in front of the backend.
#include "platform/services/haptics.h"

namespace pindrow {

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend) : backend(std::move(backend)) {}

void Haptics::Play(HapticPattern pattern) {
    if (enabled && backend) backend->Play(pattern);
}

}  // namespace pindrow
