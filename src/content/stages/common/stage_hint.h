// StageHint: the first-time hint of a stage: a hand on the screen that shows the gesture (a sway
// from side to side for a drag, a circle for a joystick) from the start of the level until the
// finger first goes down in it; then the hand and what is shown with it (`group`: its caption)
// hide. Leans on the input snapshot, the game manager and RectTransform.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class StageHint : public Behaviour<StageHint> {
public:
    enum class Gesture { Sway, Circle };

    Gesture gesture = Gesture::Sway;
    // Reach of the gesture, reference pixels, and its cycles per second.
    static constexpr float kReach = 180.0f;
    float reach = kReach;
    float rate = 0.8f;
    // Hidden at the first press: the hint's group (the hand's own object when unset).
    Ref<GameObject> group;

    void OnStart() override;
    // Moves the hand along the gesture while the level is played; hides it for good at the first
    // press of the level.
    void OnFrame() override;

    // Where the hand stands `seconds` into the gesture, relative to its rest.
    glm::vec2 Offset(double seconds) const;

    void VisitRefs(RefVisitor& visitor) override { visitor(group); }

private:
    glm::vec2 rest{0.0f};
    double shown = 0.0;
};

}  // namespace pindrow
