// The pointer event interfaces a component implements to hear the pointer, next to its Behaviour
// base: class Joystick : public Behaviour<Joystick>, public PointerDownHandler, ... The UI system
// delivers each event to the nearest object, from the element under the pointer upward, that has
// an enabled component implementing it, and to every such component of that object.
#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pindrow {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    // A pointer went down over this object (or ExecutePointerDown sent one).
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // The pointer that went down over this object went up, wherever it is now.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // A pointer went down and up over this object (not canceled).
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // The pointer that went down over this object started moving / moved / went up after moving.
    virtual void OnBeginDrag(PointerEventData& data) { (void)data; }
    virtual void OnDrag(PointerEventData& data) = 0;
    virtual void OnEndDrag(PointerEventData& data) { (void)data; }
};

}  // namespace pindrow
