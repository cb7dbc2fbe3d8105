// Haptics: the haptics facility of the game. Plays named patterns through a pluggable backend
// while switched on; switched off, nothing plays. Reach it as Haptics::Of(GetScene()): every
// scene has one, and it always has a backend (the null one where there is no device).
#pragma once

#include <memory>

#include "platform/core/scene_system.h"
#include "platform/services/haptic_pattern.h"
#include "platform/services/haptics_backend.h"

namespace pindrow {

class Scene;

class Haptics : public SceneSystem {
public:
    // Plays through `backend` (none: the null backend, where patterns go nowhere). Starts
    // switched on.
    explicit Haptics(std::unique_ptr<HapticsBackend> backend = nullptr);
    // The scene's haptics, added with the null backend on first use when the scene has none.
    static Haptics& Of(Scene& scene);

    // Plays `pattern` when switched on; otherwise does nothing.
    void Play(HapticPattern pattern);
    void PlaySuccess() { Play(HapticPattern::Success); }
    void PlayFailure() { Play(HapticPattern::Failure); }
    void PlaySoftImpact() { Play(HapticPattern::SoftImpact); }
    void PlayRigidImpact() { Play(HapticPattern::RigidImpact); }

    // The on/off switch (not persisted).
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }

    // Replaces the backend (the presentation layer plugs in a device here); null puts the null
    // backend back.
    void SetBackend(std::unique_ptr<HapticsBackend> value);
    // The current backend, never null. Owned by the system.
    HapticsBackend* Backend() const { return backend.get(); }

private:
    std::unique_ptr<HapticsBackend> backend;
    bool enabled = true;
};

}  // namespace pindrow
