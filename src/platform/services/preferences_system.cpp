// PreferencesSystem: the store reports its own failures (one warning per run of failures), so
// the hooks only decide when to write: in the background at a frame's end, and waiting for the
// disk only on suspend and teardown.
#include "platform/services/preferences_system.h"

#include "platform/core/log.h"

namespace pindrow {

PreferencesSystem::PreferencesSystem(std::filesystem::path file, Log& log)
    : owned(std::make_unique<Preferences>(std::move(file), [&log](std::string_view line) { log.Warning(line); })),
      store(owned.get()) {}

PreferencesSystem::PreferencesSystem(Preferences& store) : store(&store) {}

PreferencesSystem::~PreferencesSystem() { store->Save(); }

void PreferencesSystem::OnFrameEnd(Scene& scene) {
    (void)scene;
    store->SaveNewChanges();
}

void PreferencesSystem::OnSuspend(Scene& scene) {
    (void)scene;
    store->Save();
}

}  // namespace pindrow
