// RisingText: one floating text (a gain such as +5, or a word of praise) that rises, grows and
// then fades out, hiding itself when its opacity reaches 0. Leans on a UI label and the frame
// loop's physics step and frame time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/render/color.h"
#include "platform/ui/text.h"

namespace pindrow {

class RisingText : public Behaviour<RisingText> {
public:
    // Rise velocity, (0, rise_speed, 0) once set up.
    glm::vec3 crds_delta{0.0f};
    // Current opacity, 1 down to 0.
    float alpha = 1.0f;
    // Opacity lost per second while fading, 1 / duration.
    float life_loss = 0.0f;
    // Length of the fade in seconds.
    float duration = 1.0f;
    // Length of the rising phase, counted in physics steps added once per frame.
    float riseDuration = 0.0f;
    // Upward speed factor.
    float rise_speed = 0.0f;
    // Font size added per frame while below MaxFontsize.
    float scaleSpeed = 0.0f;
    // Font size at which the growth stops.
    int32_t MaxFontsize = 0;
    // Show the points bare, with no "+".
    bool minus = false;
    // Show a word from wordsList instead of points.
    bool words = false;
    // The value shown; written by the pool before the text is shown.
    int32_t points = 0;
    // Words to pick from; "Amazing" is added when it is empty.
    std::vector<std::string> wordsList;
    // Wobble while rising: a tilt about z and a sideways sway.
    bool noise = false;
    float noiseFactor = 1.0f;
    float noiseMoveFactor = 10.0f;
    float noiseMovement = 1.0f;
    // The label shown.
    Ref<Text> text;
    // Local position captured when the text is created; every showing starts there.
    glm::vec3 startPosition{0.0f};
    // Label colour; its alpha is replaced by alpha.
    Color color{1.0f};
    // Physics-step seconds accumulated since the text was shown.
    float timer = 0.0f;

    // Records the start position.
    void OnCreate() override;
    // Starts a showing: no rotation, timer 0, opaque, at the start, font size 0, then Setup.
    void OnEnable() override;
    // Rises (with the wobble) until riseDuration, then fades; grows the font; hides at alpha 0.
    void OnFrame() override;
    // Picks the label (bare points, a random word, or "+" and the points) and the motion values.
    void Setup();

    void VisitRefs(RefVisitor& visitor) override { visitor(text); }
};

}  // namespace pindrow
