// LevelPrefabs: builds the current level each time the game manager asks for one (OnPrepareLevel):
// picks the catalogue entry for the player's level number, replaces the previous level copy with
// a fresh copy of the entry's template, sets sky and fog, and hands the track and the looks to
// the path follower and the character manager. Leans on the game manager's events, Player,
// CharacterManager, Interpolation, the render settings and a UI image.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "character/character_manager.h"
#include "movement/interpolation.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "progress/levels/scriptable_level_prefabs.h"
#include "progress/player.h"

namespace pindrow {

class LevelPrefabs : public Behaviour<LevelPrefabs> {
public:
    using Entries = std::vector<std::shared_ptr<ScriptableLevelPrefabs>>;

    // The first LevelPrefabs created; nothing reads it.
    static inline Ref<LevelPrefabs> Instance;

    // Levels come from videoPrefabs while set. Cleared on creation; nothing in the game sets it.
    bool debug = false;
    // The main catalogue, in level order.
    Entries levelPrefabs;
    // The catalogue used while `debug` is set.
    Entries videoPrefabs;
    // The tutorial catalogue, used whenever it is not empty.
    Entries tutorialPrefabs;
    // The catalogue chosen by the last preparation.
    Entries useInGamePrefabs;
    // Scene-set; nothing reads it.
    Ref<GameObject> LevelTransition;
    // The level copy built by the last preparation.
    Ref<GameObject> pista;
    // The level copy now in the scene (destroyed at the next preparation).
    Ref<GameObject> currentStreet;
    // Scene-set; nothing reads it.
    Ref<GameObject> currentLevel;
    // The player's progress: its level number picks the entry.
    Ref<Player> player;
    // Scene-set; nothing reads it.
    int32_t level = 0;
    // Entries in the chosen catalogue (the main one's size after creation).
    int32_t m = 0;
    // Index of the chosen entry.
    int32_t x = 0;
    // Shows the chosen entry's target picture.
    Ref<Image> targetImage;
    // Receives the target look (by reference) and the start look (as a copy).
    Ref<CharacterManager> characterManager;
    // Receives the template's waypoint set and list.
    Ref<Interpolation> interpolation;

    // Registers the first instance, counts the main catalogue, clears `debug`.
    void OnCreate() override;
    // Subscribes the preparation once (unsubscribing first).
    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override;

    // The entry index for a player level in a catalogue of `count` entries: max(0, (level − 1)
    // rem count), the remainder taking the dividend's sign. 0 for an empty catalogue.
    static int32_t EntryIndex(int32_t playerLevel, int32_t count);

private:
    void OnPrepareLevel();
    bool warnedNoPlayer = false;
};

}  // namespace pindrow
