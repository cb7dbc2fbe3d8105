// Joystick: the on-screen joystick base. Its object carries the touch area (its RectTransform and
// usually a transparent Image); `background` (the ring) is a child of it and `handle` a child of
// the background. A press starts tracking the pointer; while it is held the input is the
// pointer's offset from the ring's centre in ring radii, zero up to the dead zone and at most 1
// long; a release sets it back to zero and centres the handle. Derive with
// Behaviour<MyJoystick, Joystick> and call the base hooks from the overrides.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick : public Behaviour<Joystick>, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    // How far the handle travels from the centre, in ring radii, at full input.
    float handleRange = 1.0f;
    // Input lengths up to this (in [0, 1]) read as zero.
    float deadZone = 0.0f;
    // Which axes the joystick reports; the other reads 0.
    JoystickAxes axes = JoystickAxes::Both;
    // The ring and the knob (a child of the ring).
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    // The per-axis input in [−1, 1] and both as a vector of length at most 1.
    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    glm::vec2 Direction() const { return input; }
    // True between a press and its release.
    bool IsHeld() const { return held; }

    // Base set-up: centres the ring's pivot and the handle.
    void OnStart() override;
    // Starts tracking the pointer and computes the input from it.
    void OnPointerDown(PointerEventData& data) override;
    // Recomputes the input from the pointer's position while held; ignored otherwise.
    void OnDrag(PointerEventData& data) override;
    // Input back to zero, handle back to the centre.
    void OnPointerUp(PointerEventData& data) override;

    // The anchored position that puts the ring's pivot under `screenPoint` (the ring is a direct
    // child of this object's rectangle). The ring's current one when the point cannot be mapped.
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const;
    // This object's RectTransform, or nullptr.
    RectTransform* BaseRect() const { return GetComponent<RectTransform>(); }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(background);
        visitor(handle);
    }

protected:
    // Sets the input from a raw offset in ring radii (axes, dead zone and length limit applied)
    // and moves the handle to match.
    void ApplyInput(glm::vec2 raw);

    glm::vec2 input{0.0f};
    bool held = false;
};

}  // namespace pindrow
