// The body transition table. Written out cell by cell rather than derived from the flags: the
// woman states run muscular-first, the reverse of the man states, and a table reads like the
// design it comes from.
#include "character/body_transitions.h"

#include <array>
#include <cstdint>

namespace pindrow {
namespace {

constexpr int8_t kNone = -1;

// Rows: current state 0–7. Columns: GrowMuscle, LoseMuscle, ActivateSaya, DisableSaya, ToMan, ToWoman.
constexpr std::array<std::array<int8_t, 6>, 8> kTable{{
    /* ManNoMuscle       */ {{2, kNone, 1, kNone, kNone, 6}},
    /* ManNoMuscleSaya   */ {{3, kNone, kNone, 0, kNone, 7}},
    /* ManMuscle         */ {{kNone, 0, 3, kNone, kNone, 4}},
    /* ManMuscleSaya     */ {{kNone, 1, kNone, 2, kNone, 5}},
    /* WomanMuscle       */ {{kNone, 6, 5, kNone, 2, kNone}},
    /* WomanMuscleSaya   */ {{kNone, 7, kNone, 4, 3, kNone}},
    /* WomanNoMuscle     */ {{4, kNone, 7, kNone, 0, kNone}},
    /* WomanNoMuscleSaya */ {{5, kNone, kNone, 6, 1, kNone}},
}};

}  // namespace

std::optional<CharacterStats::CharacterState> BodyTransition(CharacterStats::CharacterState from, BodyChange change) {
    const auto row = static_cast<int32_t>(from);
    const auto column = static_cast<int32_t>(change);
    if (row < 0 || row >= static_cast<int32_t>(kTable.size()) || column < 0 || column >= 6) return std::nullopt;
    const int8_t to = kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (to == kNone) return std::nullopt;
    return static_cast<CharacterStats::CharacterState>(to);
}

}  // namespace pindrow
