// PlayerData: the plain, serialisable copy of a player's progress that the save file holds.
// Leans on Player for the copy and on the storage layer's SaveRecord for the file mapping.
#pragma once

#include <cstdint>

#include "platform/storage/save_record.h"

namespace pindrow {

class Player;

struct PlayerData {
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

    // The eleven fields of `player`; with no player, level 1, vibration on, everything else 0/false.
    explicit PlayerData(const Player* player);

    // The record as the save-file codec writes it, and back.
    SaveRecord ToRecord() const;
    static PlayerData FromRecord(const SaveRecord& record);

    bool operator==(const PlayerData&) const = default;
};

}  // namespace pindrow
