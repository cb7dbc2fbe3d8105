// RectTransform: the rectangle of a user-interface element, laid out inside its parent's
// rectangle by anchors (fractions of the parent rectangle), a pivot (a fraction of its own), a size
// delta and an anchored position; the object's Transform places it (rotation and scale included).
//
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   local rectangle = [−pivot × size, (1 − pivot) × size] around the object's local position
//   local position  = anchor reference + anchoredPosition, where the anchor reference is the
//                     point of the parent rectangle at lerp(anchorMin, anchorMax, pivot)
//
// The Transform's local position is the stored value (game code may move it directly); when the
// parent's rectangle changes size (the screen turns or resizes) the local position follows so that
// the anchored position stays. An element whose parent has no RectTransform (a canvas root) has
// size = sizeDelta and anchored position = local position.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_changes.h"
#include "platform/ui/ui_rect.h"

namespace pindrow {

class RectTransform : public Behaviour<RectTransform> {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    // Each setter keeps the anchored position (and, for anchors and pivot, the size delta).
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Position of the pivot relative to the anchor reference, in the parent's local units.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    // Sets anchors, pivot, size delta and anchored position at once.
    void Set(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 pivotValue, glm::vec2 sizeDeltaValue,
             glm::vec2 anchoredPositionValue);

    // The rectangle in the object's own local space (origin at the pivot).
    UiRect LocalRect() const;
    // The anchor reference point in the parent's local space (0 without a parent rectangle).
    glm::vec2 AnchorReference() const;
    // The parent's RectTransform, or nullptr.
    RectTransform* ParentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. On a screen-space
    // canvas world space is window pixels (origin bottom-left, y up).
    std::array<glm::vec3, 4> WorldCorners() const;
    // Bounds of the world corners in x and y: the element's rectangle in window pixels on a
    // screen-space canvas.
    UiRect ScreenRect() const;
    // The point of this rectangle's local space under a window point on a screen-space canvas
    // (a ray along +z through the point meets the rectangle's plane). False when the plane is
    // edge-on to the screen; `local` is then untouched.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& local) const;
    // As above with a world-space ray (for world-space canvases seen by a camera).
    bool RayToLocalPoint(glm::vec3 origin, glm::vec3 direction, glm::vec2& local) const;
    // True when the window point falls inside the local rectangle (borders included).
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // Moves the local position by the change of the anchor reference since it was last applied,
    // for this rectangle and its parents. Every query above does it first; the UI system does it
    // for all rectangles of its canvases whenever a rectangle, the hierarchy or the screen changed.
    void Sync() const;

    // Found by the UI index without dynamic_cast.
    static const ComponentFamily kFamily;
    const ComponentFamily* Family() const override { return &kFamily; }
    // The UI system drops the rectangle from its lists as it leaves the scene.
    void OnDestroy() override { mark.Removed(); }

private:
    friend class UiIndex;
    // Sync for this rectangle alone, when its parents are known to be in step.
    void SyncSelf() const;
    // LocalRect, AnchorReference and SyncSelf given the parent's local rectangle (nullptr: no
    // parent rectangle), for a layout pass that has it at hand.
    UiRect LocalRectIn(const UiRect* parent) const;
    glm::vec2 AnchorReferenceIn(const UiRect* parent) const;
    void SyncSelfIn(const UiRect* parent) const;
    // The parent rectangle's local rectangle, kept in `storage`; nullptr without a parent rectangle.
    const UiRect* ParentLocalRect(UiRect& storage) const;
    // RayToLocalPoint for a rectangle known to be in step.
    bool RayToLocalPointInStep(glm::vec3 origin, glm::vec3 direction, glm::vec2& local) const;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    mutable glm::vec2 appliedReference{0.0f};
    mutable bool referenceApplied = false;
    UiChanges::Mark<UiChanges::kElements> mark;
};

// A new object with a RectTransform (centred, 100 × 100), a child of `parent` when given.
RectTransform& CreateUiObject(Scene& scene, std::string name, GameObject* parent = nullptr);

}  // namespace pindrow
