// Player: the player's progress during a run (level, coins, high score, shots per turn, fail
// streak), loaded from and written to the preferences store. Leans on the preferences service
// reached through the scene, and on the storage layer's SaveRecord for the record's fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/storage/save_record.h"

namespace pindrow {

class Player : public Behaviour<Player>, public SaveRecord {
public:
    // Keys of the preferences store.
    static constexpr std::string_view levelKey = "level";
    static constexpr std::string_view highscoreKey = "highscore";
    static constexpr std::string_view coinsKey = "coins";
    static constexpr std::string_view tutorialPlayedKey = "tutorialPlayed";
    static constexpr std::string_view amountOfShotsKey = "amountOfShots";

    // The record's fields (level, highscore, coins, the five floats, vibration, tutorialPlayed,
    // failCounter) come from SaveRecord; the scene sets them, and its values of level, highscore
    // and coins are the defaults of a fresh installation. failCounter counts failures in a row
    // since the last win and is kept in memory only.
    Player() {
        vibration = false;
        tutorialPlayed = true;
    }

    // Shots per turn of the shooting mode; at least 1 after LoadPlayer.
    int32_t amountOfShots = 1;
    // Written under "tutorialPlayed" on every save; never changed by the game.
    int32_t tut = 0;

    // Writes level, high score, coins, tut and max(1, amountOfShots) to the preferences store
    // (buffered; the store reaches the disk at the end of the frame). Changes no field. Does
    // nothing when the scene has no preferences store.
    void SavePlayer();
    // Sets tutorialPlayed, then reads level, coins, high score and shots from the store, creating
    // each missing key with the current value (shots: at least 1). Without a store only
    // tutorialPlayed changes.
    void LoadPlayer();

private:
    // The value under `key`, storing `value` there first when the key is missing.
    int32_t GetIntPlayerPref(std::string_view key, int32_t value);
};

}  // namespace pindrow
