// The hand of every first-time hint, as rounded parts in the hint's local units: the fingertip at
// the top, the palm below it, the thumb and the cuff. Each part is drawn twice, first grown by
// kHintHandOutline as a dark outline, then in skin colour. Shared by the runner's steering hint
// and the stages' hints so that every hint shows the same hand.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace pindrow {

struct HintHandPart {
    const char* name;
    glm::vec2 size;
    glm::vec2 at;
    float degrees;
};

inline constexpr std::array<HintHandPart, 4> kHintHandParts{{{"Finger", {30.0f, 78.0f}, {0.0f, -4.0f}, 0.0f},
                                                              {"Palm", {78.0f, 82.0f}, {6.0f, -70.0f}, 0.0f},
                                                              {"Thumb", {26.0f, 52.0f}, {-34.0f, -62.0f}, 35.0f},
                                                              {"Cuff", {70.0f, 22.0f}, {8.0f, -118.0f}, 0.0f}}};

// How much wider and taller the outline copy of each part is.
inline constexpr float kHintHandOutline = 8.0f;

}  // namespace pindrow
