// PlayerData: copies a Player's record fields, field by field from the one list of them.
#include "progress/player_data.h"

#include "progress/player.h"

namespace pindrow {

PlayerData::PlayerData(const Player* player) {
    if (!player) return;
    ForEachSaveField([](const char*, const char*, auto& mine, const auto& theirs) { mine = theirs; }, *this, *player);
}

PlayerData PlayerData::FromRecord(const SaveRecord& record) {
    PlayerData data(nullptr);
    static_cast<SaveRecord&>(data) = record;
    return data;
}

}  // namespace pindrow
