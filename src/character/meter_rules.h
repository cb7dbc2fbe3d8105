// The satisfaction meter's arithmetic, apart from any scene object: the judgement of a look
// against a target, the easing of the shown value, the gradient, the text index, the animation
// speed and the meter height. The character manager applies them to its bar, label and animator.
#pragma once

#include <cstdint>
#include <span>

#include "character/character_stats.h"

namespace pindrow::meter {

// Red, green and blue must each differ by less than this for two hair colours to match.
constexpr float kColourTolerance = 0.1f;
// One sixth, as the judgement multiplies it: six matches give exactly 1.
constexpr float kSixth = 0.16666667f;

// True when red, green and blue each differ by less than kColourTolerance; alpha is ignored.
bool SameHairColour(Color a, Color b);
// Number of the six attributes (man, hair type, muscle, saya, heels, hair colour) on which the
// looks agree. Both hair colours are read through their materials.
int CountMatches(CharacterStats& target, CharacterStats& current);
// The judgement in [0, 1]: matches × 1/6.
inline float Judgement(int matches) { return static_cast<float>(matches) * kSixth; }
// The shown value after one frame of gliding toward `judgement` (t = 2 × frame time in [0, 1]).
float Ease(float fill, float judgement, float frameTime);
// The gradient colour at fill amount `p` (alpha interpolated too); white for an empty list.
Color Gradient(std::span<const Color> colors, float p);
// Rounds to the nearest integer, halves to the even one.
float RoundHalfEven(float value);
// Index of the text for fill amount `p` among `count` texts (halves to even); -1 when count is 0.
int32_t TextIndex(float p, int count);
// Value of the "Speed" animation parameter for the look and the shown value (at least 0.1).
float SpeedValue(bool man, bool heels, float fill);
// Local height of the meter holder above the model for the look.
float MeterHeight(bool man, bool muscle, bool heels);

}  // namespace pindrow::meter
