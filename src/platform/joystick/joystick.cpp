// Joystick input from the pointer's offset to the ring.
#include "platform/joystick/joystick.h"

#include <cmath>

namespace pindrow {

// Turns pointer positions into a steering vector and moves the knob to match. A press sets the
// held flag and runs the drag path at once, so the first touch already steers; a release clears
// the flag and feeds in zero. Press, drag and release all change the vector through ApplyInput,
// which keeps the knob in step with it.
void Joystick::OnStart() {
    if (RectTransform* ring = background.Get()) ring->SetPivot(glm::vec2(0.5f));
    if (RectTransform* knob = handle.Get()) {
        knob->Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), knob->SizeDelta(), glm::vec2(0.0f));
    }
    input = glm::vec2(0.0f);
}

void Joystick::OnPointerDown(PointerEventData& data) {
    held = true;
    OnDrag(data);
}

void Joystick::OnDrag(PointerEventData& data) {
    // After a release sent on request (the level ended) the finger may still be down and moving:
    // it steers nothing until it presses again.
    if (!held) return;
    RectTransform* ring = background.Get();
    if (!ring) return;
    const auto corners = ring->WorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre whatever the pivot. Each axis
    // gets its own radius: on a ring 200 wide, a pointer 50 to the right reads 0.5.
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::vec2 radius(glm::length(glm::vec2(corners[3] - corners[0])) * 0.5f, glm::length(glm::vec2(corners[1] - corners[0])) * 0.5f);
    // Written as a negated test so that NaN radii are caught along with zero ones before the
    // division.
    if (!(radius.x > 0.0f && radius.y > 0.0f)) {
        ApplyInput(glm::vec2(0.0f));
        return;
    }
    ApplyInput((data.position - centre) / radius);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    (void)data;
    held = false;
    ApplyInput(glm::vec2(0.0f));
}

void Joystick::ApplyInput(glm::vec2 raw) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) raw = glm::vec2(0.0f);
    // The unused axis is dropped before the length is measured; otherwise sideways motion could
    // pass the dead zone or shrink the reported axis. A raw (3, 4) with both axes has length 5 and
    // becomes (0.6, 0.8).
    if (axes == JoystickAxes::Horizontal) raw.y = 0.0f;
    if (axes == JoystickAxes::Vertical) raw.x = 0.0f;
    const float length = glm::length(raw);
    if (length <= deadZone) raw = glm::vec2(0.0f);
    else if (length > 1.0f) raw /= length;
    input = raw;
    RectTransform* knob = handle.Get();
    RectTransform* ring = background.Get();
    if (knob && ring) knob->SetAnchoredPosition(input * ring->LocalRect().size * 0.5f * handleRange);
}

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const {
    RectTransform* ring = background.Get();
    if (!ring) return glm::vec2(0.0f);
    const RectTransform* area = BaseRect();
    glm::vec2 local;
    if (!area || !area->ScreenPointToLocalPoint(screenPoint, local)) return ring->AnchoredPosition();
    return local - ring->AnchorReference();
}

}  // namespace pindrow
