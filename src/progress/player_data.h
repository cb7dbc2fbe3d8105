// PlayerData: the plain, serialisable copy of a player's progress that the save file holds.
// Its fields are the storage layer's SaveRecord (one definition, walked by ForEachSaveField);
// it adds the copy from a Player.
#pragma once

#include "platform/storage/save_record.h"

namespace pindrow {

class Player;

struct PlayerData : SaveRecord {
    // The eleven fields of `player`; with no player, level 1, vibration on, everything else 0/false.
    explicit PlayerData(const Player* player);

    // The record as the save-file codec writes it, and back.
    SaveRecord ToRecord() const { return *this; }
    static PlayerData FromRecord(const SaveRecord& record);

    bool operator==(const PlayerData&) const = default;
};

}  // namespace pindrow
