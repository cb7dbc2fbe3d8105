// RisingText: one showing of a floating text.
#include "ending/rising_text.h"

#include <cmath>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
// a run back and forth between 0 and length (0 for a length that is not positive).
float PingPong(float a, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float span = 2.0f * length;
    // With length 60 the span is 120: a = 150 wraps to r = 30 and gives 30, while a = 90 stays at
    // r = 90 and also gives 30 on the way back.
    float r = a - std::floor(a / span) * span;
    // Rounding in the wrap can leave r slightly outside the span; both limits keep the result
    // between 0 and length.
    if (r < 0.0f) r = 0.0f;
    if (r > span) r = span;
    return length - std::fabs(r - length);
}
}  // namespace

void RisingText::OnCreate() { startPosition = GetTransform().LocalPosition(); }

void RisingText::OnEnable() {
    Transform& t = GetTransform();
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    timer = 0.0f;
    alpha = 1.0f;
    // Pooled texts are reused, so what the last showing moved, faded or enlarged is put back here.
    t.SetLocalPosition(startPosition);
    if (Text* label = text.Get()) {
        label->SetFontSize(0.0f);
        label->SetColor({color.r, color.g, color.b, 1.0f});
    }
    Setup();
}

void RisingText::Setup() {
    std::string shown;
    // minus wins over words when both are set.
    if (minus) {
        shown = std::to_string(points);
    } else if (words) {
        if (wordsList.empty()) wordsList.emplace_back("Amazing");
        shown = wordsList[static_cast<std::size_t>(Rng().Int(0, static_cast<int>(wordsList.size())))];
    } else {
        shown = "+" + std::to_string(points);
    }
    if (Text* label = text.Get()) label->SetText(std::move(shown));
    crds_delta = {0.0f, rise_speed, 0.0f};
    // A duration of 2 loses 0.5 opacity per second.
    life_loss = 1.0f / duration;
}

void RisingText::OnFrame() {
    const FrameTime& time = Time();
    Transform& t = GetTransform();
    Text* label = text.Get();
    // Adds a fixed step per frame, so the rise depends on the frame count: with a 0.02 step, a
    // riseDuration of 1 takes about 50 frames. The fade below uses real frame time instead.
    timer += time.physicsStep;
    if (timer < riseDuration) {
        t.Translate(crds_delta * time.physicsStep, Space::Self);
        if (noise) {
            const float since = static_cast<float>(time.sinceStart);
            // Shifts the 0 to 60 swing to a tilt between -30 and 30 degrees.
            t.SetLocalEulerAngles({0.0f, 0.0f, PingPong(since * noiseFactor, 60.0f) - 30.0f});
            t.Translate({noiseMovement * 0.5f - PingPong(since * noiseMoveFactor, noiseMovement), 0.0f, 0.0f},
                        Space::Self);
        }
        // Keeps the text in its parent's z = 0 plane while rising, even if startPosition has
        // another z.
        glm::vec3 p = t.LocalPosition();
        p.z = 0.0f;
        t.SetLocalPosition(p);
    } else {
        // The absolute value makes a negative duration fade out too.
        alpha -= time.frameTime * std::fabs(life_loss);
        if (label) label->SetColor({color.r, color.g, color.b, alpha});
    }
    // The last step may pass MaxFontsize by less than scaleSpeed.
    if (label && label->FontSize() < static_cast<float>(MaxFontsize)) {
        label->SetFontSize(label->FontSize() + scaleSpeed);
    }
    if (alpha <= 0.0f) GetObject().SetActive(false);
}

}  // namespace pindrow
