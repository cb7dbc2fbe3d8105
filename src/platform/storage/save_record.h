// SaveRecord: the progress record kept in the save file, field for field and in the order of
// the game's player data record. Plain value; the game maps its own record onto it.
#pragma once

#include <cstdint>

namespace pindrow {

struct SaveRecord {
    // Defaults are those of a record built without a player.
    int32_t level = 1;
    int32_t highscore = 0;
    int32_t coins = 0;
    float maxEnergy = 0;
    float energyFillrate = 0;
    float maxSpeed = 0;
    float acceleration = 0;
    float deceleration = 0;
    bool vibration = true;
    bool tutorialPlayed = false;
    int32_t failCounter = 0;

    bool operator==(const SaveRecord&) const = default;
};

}  // namespace pindrow
