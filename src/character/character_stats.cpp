// The look record's two consistency operations and its hair colour read-through.
#include "character/character_stats.h"

namespace pindrow {
namespace {

struct Flags {
    bool man, muscle, saya;
};

// Indexed by the numeric CharacterState, so the row order must follow the enum and stay the
// inverse of StateOf: row 5 is a muscular woman with a skirt, and StateOf(false, true, true) gives
// 4 + 1 = 5.
constexpr Flags kRows[8] = {
    {true, false, false}, {true, false, true}, {true, true, false}, {true, true, true},
    {false, true, false}, {false, true, true}, {false, false, false}, {false, false, true},
};

}  // namespace

CharacterStats::CharacterState StateOf(bool man, bool muscle, bool saya) {
    int32_t base = man ? (muscle ? 2 : 0) : (muscle ? 4 : 6);
    return static_cast<CharacterStats::CharacterState>(base + (saya ? 1 : 0));
}

Color CharacterStats::HairColor() {
    static const int baseColor = Material::PropertyId("_BaseColor");
    // While a material is set it wins over a colour cached through SetHairColor, because the cache
    // is overwritten on every call; the cache decides only when hairColMat is null.
    if (hairColMat) m_col = hairColMat->GetColor(baseColor);
    return m_col;
}

void CharacterStats::CheckStats(CharacterStats& stats) {
    stats.characterState = StateOf(stats.man, stats.muscle, stats.saya);
}

void CharacterStats::UpdateStats(CharacterState state, CharacterStats& stats) {
    const auto index = static_cast<int32_t>(state);
    if (index >= 0 && index < 8) {
        stats.man = kRows[index].man;
        stats.muscle = kRows[index].muscle;
        stats.saya = kRows[index].saya;
    }
    stats.characterState = state;
}

}  // namespace pindrow
