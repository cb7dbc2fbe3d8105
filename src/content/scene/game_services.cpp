// Content loading and the data-folder services of the game scene.
#include <fstream>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "content/scene/game_scene.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/services/analytics.h"
#include "platform/services/json_lines_analytics_backend.h"
#include "platform/services/preferences_system.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"

#ifndef PINDROW_ASSETS_DIR
#define PINDROW_ASSETS_DIR "assets"
#endif
#ifndef PINDROW_INSTALLED_ASSETS
#define PINDROW_INSTALLED_ASSETS "../share/pindrow/assets"
#endif

namespace pindrow {

namespace {

// Owns a store that is never written (its warnings go nowhere): the progress of a run whose
// data folder cannot be written. Added before the PreferencesSystem that borrows it, so it is
// destroyed after it.
class UnsavedStore : public SceneSystem {
public:
    explicit UnsavedStore(const std::filesystem::path& file) : store(file, [](std::string_view) {}) {}
    Preferences store;
};

// A folder we may write into: created if missing, and a probe file can be made and removed.
bool Writable(const std::filesystem::path& folder, std::string& why) {
    if (folder.empty()) {
        why = "no home folder was found";
        return false;
    }
    if (IoStatus created = DataFolder::Create(folder); !created) {
        why = created.message;
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DefaultAssetsDir() {
    // An installed game keeps its assets beside the executable's folder; a development build
    // reads the source tree's.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = (exe.parent_path() / PINDROW_INSTALLED_ASSETS).lexically_normal();
        if (std::filesystem::is_regular_file(installed / "catalogue.json", error)) return installed;
    }
    return PINDROW_ASSETS_DIR;
}

GameContent LoadGameContent(const std::filesystem::path& assetsDir) {
    GameContent content;
    // Every fault of every file is listed in one run: the catalogue and its levels, then the tuning.
    CatalogueLoad load = LoadCatalogue(assetsDir);
    LevelFaults faults = std::move(load.faults);
    content.style = LoadSceneStyle(assetsDir / "tuning.json", faults);
    if (!faults.empty()) {
        std::string message;
        for (const LevelFault& fault : faults) message += (message.empty() ? "" : "\n") + fault.Message();
        throw ContentError(message);
    }
    content.catalogue = std::move(load.catalogue);
    return content;
}

void AddGameServices(Scene& scene, const GameOptions& options) {
    PhysicsWorld::Of(scene);
    if (options.noStorage) {
        scene.AddSystem<Analytics>();
        return;
    }
    std::optional<std::filesystem::path> given;
    if (!options.dataDir.empty()) given = std::filesystem::path(options.dataDir);
    const std::filesystem::path folder = DataFolder::Resolve(given);
    std::string why;
    if (Writable(folder, why)) {
        scene.AddSystem<PreferencesSystem>(DataFolder::PreferencesPath(folder), scene.log);
        scene.AddSystem<Analytics>(std::make_unique<JsonLinesAnalyticsBackend>(DataFolder::AnalyticsPath(folder), &scene.log));
        return;
    }
    scene.log.Warning("the data folder " + folder.string() + " cannot be written (" + why +
                      "); the game plays on without saving progress");
    UnsavedStore& unsaved = scene.AddSystem<UnsavedStore>(folder.empty() ? std::filesystem::path("/nonexistent/preferences.bin")
                                                                          : DataFolder::PreferencesPath(folder));
    scene.AddSystem<PreferencesSystem>(unsaved.store);
    scene.AddSystem<Analytics>();
}

}  // namespace pindrow
