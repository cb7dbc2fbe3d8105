// PlayerData: copies from a Player and the one-to-one mapping onto the save-file record.
#include "progress/player_data.h"

#include "progress/player.h"

namespace pindrow {

PlayerData::PlayerData(const Player* player) {
    if (!player) return;
    level = player->level;
    highscore = player->highscore;
    coins = player->coins;
    maxEnergy = player->maxEnergy;
    energyFillrate = player->energyFillrate;
    maxSpeed = player->maxSpeed;
    acceleration = player->acceleration;
    deceleration = player->deceleration;
    vibration = player->vibration;
    tutorialPlayed = player->tutorialPlayed;
    failCounter = player->failCounter;
}

SaveRecord PlayerData::ToRecord() const {
    SaveRecord r;
    r.level = level;
    r.highscore = highscore;
    r.coins = coins;
    r.maxEnergy = maxEnergy;
    r.energyFillrate = energyFillrate;
    r.maxSpeed = maxSpeed;
    r.acceleration = acceleration;
    r.deceleration = deceleration;
    r.vibration = vibration;
    r.tutorialPlayed = tutorialPlayed;
    r.failCounter = failCounter;
    return r;
}

PlayerData PlayerData::FromRecord(const SaveRecord& record) {
    PlayerData d(nullptr);
    d.level = record.level;
    d.highscore = record.highscore;
    d.coins = record.coins;
    d.maxEnergy = record.maxEnergy;
    d.energyFillrate = record.energyFillrate;
    d.maxSpeed = record.maxSpeed;
    d.acceleration = record.acceleration;
    d.deceleration = record.deceleration;
    d.vibration = record.vibration;
    d.tutorialPlayed = record.tutorialPlayed;
    d.failCounter = record.failCounter;
    return d;
}

}  // namespace pindrow
