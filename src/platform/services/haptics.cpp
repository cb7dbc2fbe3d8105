// Haptics: the switch sits in front of the backend, which is never missing.
#include "platform/services/haptics.h"

#include "platform/core/scene.h"
#include "platform/services/null_haptics_backend.h"

namespace pindrow {

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend) { SetBackend(std::move(backend)); }

Haptics& Haptics::Of(Scene& scene) {
    if (auto* haptics = scene.GetSystem<Haptics>()) return *haptics;
    return scene.AddSystem<Haptics>();
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> value) {
    backend = value ? std::move(value) : std::make_unique<NullHapticsBackend>();
}

void Haptics::Play(HapticPattern pattern) {
    if (enabled) backend->Play(pattern);
}

}  // namespace pindrow
