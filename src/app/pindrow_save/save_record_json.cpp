// SaveRecordJson: std::to_chars gives the shortest text that reads back to the same float.
#include "save_record_json.h"

#include <charconv>
#include <cmath>

namespace pindrow {
namespace {

std::string Float(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 32 bytes always hold a float
    std::string text(buffer, end);
    return std::isfinite(value) ? text : "\"" + text + "\"";
}

}  // namespace

std::string SaveRecordJson(const SaveRecord& r) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return "{\"level\":" + std::to_string(r.level) + ",\"highscore\":" + std::to_string(r.highscore) +
           ",\"coins\":" + std::to_string(r.coins) + ",\"maxEnergy\":" + Float(r.maxEnergy) +
           ",\"energyFillrate\":" + Float(r.energyFillrate) + ",\"maxSpeed\":" + Float(r.maxSpeed) +
           ",\"acceleration\":" + Float(r.acceleration) + ",\"deceleration\":" + Float(r.deceleration) +
           ",\"vibration\":" + b(r.vibration) + ",\"tutorialPlayed\":" + b(r.tutorialPlayed) +
           ",\"failCounter\":" + std::to_string(r.failCounter) + "}";
}

}  // namespace pindrow
