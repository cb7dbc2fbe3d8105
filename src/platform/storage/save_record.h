// SaveRecord: the progress record kept in the save file, and ForEachSaveField, the one list of
// its fields (name, meaning, member) in file order. The codec, the game's player data record, the
// player component and the save tool all walk that list instead of naming the fields again.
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

// Calls visit(name, meaning, records.field...) for each field of the record, in the order the
// save file stores them. `records` are one or more objects that carry the record's fields
// (a SaveRecord, or anything derived from one), so that one call can copy or compare field by
// field. Every member of SaveRecord appears here once; the codec's byte-for-byte tests hold it
// to the file format.
template <class Visit, class... Records>
constexpr void ForEachSaveField(Visit&& visit, Records&... records) {
    visit("level", "Level number, counted from 1", records.level...);
    visit("highscore", "Best score", records.highscore...);
    visit("coins", "Coin total", records.coins...);
    visit("maxEnergy", "maxEnergy (float)", records.maxEnergy...);
    visit("energyFillrate", "energyFillrate (float)", records.energyFillrate...);
    visit("maxSpeed", "maxSpeed (float)", records.maxSpeed...);
    visit("acceleration", "acceleration (float)", records.acceleration...);
    visit("deceleration", "deceleration (float)", records.deceleration...);
    visit("vibration", "Vibration switch", records.vibration...);
    visit("tutorialPlayed", "Tutorial played", records.tutorialPlayed...);
    visit("failCounter", "Failures in a row", records.failCounter...);
}

// Number of fields ForEachSaveField visits.
inline constexpr int kSaveFieldCount = [] {
    SaveRecord record;
    int count = 0;
    ForEachSaveField([&count](const char*, const char*, auto&) { ++count; }, record);
    return count;
}();

// Eight 4-byte fields, two flags and the last integer: a field added to the struct changes its
// size and stops the build here until it is listed in ForEachSaveField too.
static_assert(sizeof(SaveRecord) == 40 && kSaveFieldCount == 11, "list every field of SaveRecord in ForEachSaveField");

}  // namespace pindrow
