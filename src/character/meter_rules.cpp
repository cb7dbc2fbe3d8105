// The meter's arithmetic. Kept free of scene objects so each rule can be checked on its own.
#include "character/meter_rules.h"

#include <algorithm>
#include <cmath>

namespace pindrow::meter {

// The comparison is strict and per channel, so one channel that is off by more is enough to fail:
// reds of 0.50 and 0.58 agree, 0.50 and 0.65 do not.
bool SameHairColour(Color a, Color b) {
    return std::fabs(a.r - b.r) < kColourTolerance && std::fabs(a.g - b.g) < kColourTolerance &&
           std::fabs(a.b - b.b) < kColourTolerance;
}

// The looks are taken by non-const reference because HairColor refreshes each record's colour
// cache; no other field is written.
int CountMatches(CharacterStats& target, CharacterStats& current) {
    int equal = 0;
    if (target.man == current.man) ++equal;
    if (target.hairType == current.hairType) ++equal;
    if (target.muscle == current.muscle) ++equal;
    if (target.saya == current.saya) ++equal;
    if (target.heels == current.heels) ++equal;
    if (SameHairColour(target.HairColor(), current.HairColor())) ++equal;
    return equal;
}

float Ease(float fill, float judgement, float frameTime) {
    // The clamp stops overshoot on long frames. With a frame time of 0.02, t is 0.04 and a fill of
    // 0.5 moves toward 1.0 by 0.02; from half a second up, t is 1 and the fill lands on the
    // judgement.
    const float t = std::clamp(2.0f * frameTime, 0.0f, 1.0f);
    return fill + (judgement - fill) * t;
}

Color Gradient(std::span<const Color> colors, float p) {
    if (colors.empty()) return Color(1.0f);
    const int last = static_cast<int>(colors.size()) - 1;
    // With five colours and p = 0.6, scaled is 2.4, so the result lies 0.4 of the way from colour
    // 2 to colour 3.
    const float scaled = p * static_cast<float>(last);
    // The bar clamps its fill amount, so i is already in range; the clamp keeps a NaN or an
    // unclamped value from indexing outside the list.
    const int i = std::isfinite(scaled) ? std::clamp(static_cast<int>(scaled), 0, last) : 0;
    // At p = 1, i is already the last index, so j stays there too and the last colour blends with
    // itself.
    const int j = std::clamp(i + 1, 0, last);
    const float f = std::isfinite(scaled) ? scaled - static_cast<float>(i) : 0.0f;
    const Color& a = colors[static_cast<std::size_t>(i)];
    const Color& b = colors[static_cast<std::size_t>(j)];
    return a + (b - a) * f;
}

float RoundHalfEven(float value) {
    const float down = std::floor(value);
    const float rest = value - down;
    if (rest > 0.5f) return down + 1.0f;
    if (rest < 0.5f) return down;
    // An exact half goes to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int32_t TextIndex(float p, int count) {
    if (count <= 0) return -1;
    const float clamped = std::isfinite(p) ? std::clamp(p, 0.0f, 1.0f) : 0.0f;
    // With three texts, p = 0.75 scales to 1.5 and picks index 2, but p = 0.25 scales to 0.5 and
    // picks index 0.
    return static_cast<int32_t>(RoundHalfEven(clamped * static_cast<float>(count - 1)));
}

float SpeedValue(bool man, bool heels, float fill) {
    float value;
    if (man) {
        value = (heels ? 3.2f : 2.5f) * fill;
    } else if (heels && fill > 0.6f) {
        // A step, not a slope: at a fill of 0.6 a woman in heels still gets 3.5 × 0.6 = 2.1, and
        // just above it 4.
        value = 4.0f;
    } else {
        value = 3.5f * fill;
    }
    return std::max(value, 0.1f);
}

float MeterHeight(bool man, bool muscle, bool heels) {
    // Heels raise the holder by 1 for a muscular man and by 0.5 for the other bodies.
    if (man && muscle) return heels ? 8.0f : 7.0f;
    if (!man && muscle) return heels ? 7.0f : 6.5f;
    return heels ? 6.5f : 6.0f;
}

}  // namespace pindrow::meter
