// AnalyticsEvent: one report to the analytics reporter (a game started or finished), with the
// wall-clock time it was made.
#pragma once

#include <cstdint>
#include <string>

namespace pindrow {

struct AnalyticsEvent {
    enum class Kind { GameStarted, GameFinished };

    Kind kind = Kind::GameStarted;
    std::string level;      // the level number as text
    bool win = false;       // GameFinished only
    double score = 0.0;     // GameFinished only
    int64_t unixMillis = 0; // when it was reported

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace pindrow
