// PreferencesSystem: puts a Preferences store into the scene's frame loop. Values set during a
// frame are handed to the store's background writer once at its end (no frame waits for the
// disk); everything pending is written, and waited for, on suspend and on teardown.
// Game code reaches the store as GetScene().GetSystem<PreferencesSystem>()->Store().
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/scene_system.h"
#include "platform/storage/preferences.h"

namespace pindrow {

class Log;

class PreferencesSystem : public SceneSystem {
public:
    // Opens (and owns) the store kept in `file`; its warnings go to `log`, which must outlive
    // the system (the scene's log does).
    PreferencesSystem(std::filesystem::path file, Log& log);
    // Borrows `store`, which must outlive the system.
    explicit PreferencesSystem(Preferences& store);
    // Writes what is still pending and waits for it.
    ~PreferencesSystem() override;

    // The store; valid for the life of the system.
    Preferences& Store() { return *store; }

    // End of frame: one background write when something changed since the last attempt.
    void OnFrameEnd(Scene& scene) override;
    // Quit or background: write everything pending now and wait for it, retrying a failed write.
    void OnSuspend(Scene& scene) override;

private:
    std::unique_ptr<Preferences> owned;
    Preferences* store;
};

}  // namespace pindrow
