// Choosing the catalogue entry and building its level in place of the previous one.
#include "progress/levels/level_prefabs.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "platform/core/singleton.h"
#include "platform/render/render_settings.h"

namespace pindrow {

// Answers the game manager's prepare event by choosing a catalogue, taking one entry from it and
// pushing that entry's content into the scene. The handler is attached only while the component is
// enabled. A preparation can stop early for want of a catalogue, a player or an entry, and the
// level already in the scene then stays. The chosen list, its size and the index remain in the
// fields afterwards.
void LevelPrefabs::OnCreate() {
    RegisterSingleton(Instance, *this, SingletonPolicy::FirstWins);
    m = static_cast<int32_t>(levelPrefabs.size());
    debug = false;
}

void LevelPrefabs::OnEnable() {
    GameManager::OnPrepareLevel.Unsubscribe<&LevelPrefabs::OnPrepareLevel>(this);
    GameManager::OnPrepareLevel.Subscribe<&LevelPrefabs::OnPrepareLevel>(this);
}

void LevelPrefabs::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&LevelPrefabs::OnPrepareLevel>(this); }

void LevelPrefabs::VisitRefs(RefVisitor& visitor) {
    visitor(LevelTransition);
    visitor(pista);
    visitor(currentStreet);
    visitor(currentLevel);
    visitor(player);
    visitor(targetImage);
    visitor(characterManager);
    visitor(interpolation);
}

int32_t LevelPrefabs::EntryIndex(int32_t playerLevel, int32_t count) {
    if (count <= 0) return 0;
    // In 64 bits so that the lowest level number cannot overflow on the subtraction.
    const int64_t rem = (static_cast<int64_t>(playerLevel) - 1) % count;
    // The remainder makes the levels cycle: with 5 entries, level 5 gives index 4 and level 6
    // gives 0 again. Level 0 leaves a remainder of -1, which is raised to 0.
    return static_cast<int32_t>(std::max<int64_t>(0, rem));
}

void LevelPrefabs::OnPrepareLevel() {
    // An empty main catalogue stops the preparation even when the video or tutorial one has
    // entries. Past this check each branch below picks a list with at least one entry, so the
    // index is in range.
    if (levelPrefabs.empty()) return;
    Player* progress = player.Get();
    if (!progress) {
        if (!warnedNoPlayer) GetLog().Warning("LevelPrefabs: no player set; levels are not prepared");
        warnedNoPlayer = true;
        return;
    }

    const Entries* chosen = nullptr;
    if (debug) {
        if (videoPrefabs.empty()) return;
        chosen = &videoPrefabs;
    } else if (!tutorialPrefabs.empty()) {
        chosen = &tutorialPrefabs;
    } else {
        progress->tutorialPlayed = true;
        chosen = &levelPrefabs;
    }
    useInGamePrefabs = *chosen;
    m = static_cast<int32_t>(useInGamePrefabs.size());
    x = EntryIndex(progress->level, m);
    const std::shared_ptr<ScriptableLevelPrefabs> entry = useInGamePrefabs[static_cast<std::size_t>(x)];
    if (!entry) return;

    Scene& scene = GetScene();
    RenderSettings* render = scene.GetSystem<RenderSettings>();
    if (render) render->skybox = entry->skybox;

    if (Waypoints* prefab = entry->levelPrefab.Get()) {
        // The new copy is made before the old one is destroyed. An entry without a template skips
        // both steps and keeps the old level.
        pista = &scene.Copy(prefab->GetObject());
        if (GameObject* previous = currentStreet.Get()) scene.Destroy(*previous);
        currentStreet = pista;
    }

    if (render) {
        render->fog = entry->fog;
        if (entry->fog) {
            render->fogMode = FogMode::Linear;
            render->fogStartDistance = static_cast<float>(entry->fogStartDistance);
            render->fogEndDistance = static_cast<float>(entry->fogEndDistance);
            render->fogColor = entry->fogColor;
        }
    }

    CharacterManager* manager = characterManager.Get();
    if (manager) manager->targetStats = entry->targetStats;
    if (Image* image = targetImage.Get()) image->sprite = entry->targetImage;
    if (Interpolation* follower = interpolation.Get()) {
        // The follower gets the template's own waypoints, not those of the copy just placed in the
        // scene.
        follower->wp = entry->levelPrefab;
        if (Waypoints* prefab = entry->levelPrefab.Get()) follower->waypoints = prefab->waypoints;
    }
    // Called last, when the target look and the follower's track are already set.
    if (manager) manager->SetStartStats(entry->startStats);
}

}  // namespace pindrow
