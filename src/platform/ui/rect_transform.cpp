// Rectangle layout against the parent rectangle and the screen-point conversions.
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pindrow {

// Computes rectangles from the anchors and keeps each Transform's local position in step with the
// parent rectangle. That position already includes the anchor reference, and appliedReference
// remembers which one, so a sync only has to add the difference. Setters sync first, then change
// the fields and write the position; window and ray queries sync the parent rectangles too before
// they go through the Transform.
const ComponentFamily RectTransform::kFamily{"RectTransform"};

RectTransform& CreateUiObject(Scene& scene, std::string name, GameObject* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetObject().Parent();
    return parent ? parent->GetFamilyComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::LocalRectIn(const UiRect* parent) const {
    glm::vec2 size = sizeDelta;
    // With a parent 1000 wide, anchors 0 and 1 and a size delta of -40, the width is 960; equal
    // anchors make the size delta the whole size.
    if (parent) size += parent->size * (anchorMax - anchorMin);
    return UiRect{-pivot * size, size};
}

// The result points into the caller's storage, which must outlive its use.
const UiRect* RectTransform::ParentLocalRect(UiRect& storage) const {
    const RectTransform* parent = ParentRect();
    if (!parent) return nullptr;
    // LocalRect calls back into this method, so the sizes are worked out recursively up to the
    // first parent without a RectTransform.
    storage = parent->LocalRect();
    return &storage;
}

UiRect RectTransform::LocalRect() const {
    UiRect parent;
    return LocalRectIn(ParentLocalRect(parent));
}

glm::vec2 RectTransform::AnchorReferenceIn(const UiRect* parent) const {
    if (!parent) return glm::vec2(0.0f);
    const glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parent->min + parent->size * anchor;
}

glm::vec2 RectTransform::AnchorReference() const {
    UiRect parent;
    return AnchorReferenceIn(ParentLocalRect(parent));
}

void RectTransform::SyncSelf() const {
    UiRect parent;
    SyncSelfIn(ParentLocalRect(parent));
}

void RectTransform::SyncSelfIn(const UiRect* parent) const {
    const glm::vec2 reference = AnchorReferenceIn(parent);
    // The first call only records the reference: the position already in the Transform is taken to
    // include it, so nothing moves.
    if (!referenceApplied) {
        appliedReference = reference;
        referenceApplied = true;
        return;
    }
    if (reference == appliedReference) return;
    Transform& t = GetTransform();
    const glm::vec3 p = t.LocalPosition();
    // Adding the difference keeps moves made directly on the Transform. If the reference goes from
    // 200 to 300, a position of 180 becomes 280 and the anchored position stays -20.
    const glm::vec2 moved = glm::vec2(p) + (reference - appliedReference);
    t.SetLocalPosition(glm::vec3(moved, p.z));
    appliedReference = reference;
}

void RectTransform::Sync() const {
    // Parents go first, because a world position passes through their Transforms as well.
    if (const RectTransform* parent = ParentRect()) parent->Sync();
    SyncSelf();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    SyncSelf();
    return glm::vec2(GetTransform().LocalPosition()) - appliedReference;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    SyncSelf();
    Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(appliedReference + value, t.LocalPosition().z));
}

void RectTransform::Set(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 pivotValue, glm::vec2 sizeDeltaValue,
                        glm::vec2 anchoredPositionValue) {
    // Also makes sure referenceApplied is set; otherwise the next sync would take its reference as
    // the first one, and a parent resize in between would not move the element.
    SyncSelf();
    anchorMin = anchorMinValue;
    anchorMax = anchorMaxValue;
    pivot = pivotValue;
    sizeDelta = sizeDeltaValue;
    // The children's anchor references may have moved: the next layout pass brings them along.
    UiChanges::Note(UiChanges::kLayout);
    // Must follow the assignments above, since the reference depends on the new anchors and pivot.
    // Storing it here keeps the next sync from shifting the position again.
    appliedReference = AnchorReference();
    Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(appliedReference + anchoredPositionValue, t.LocalPosition().z));
}

// In these setters AnchoredPosition() is evaluated before Set runs, so it is measured against the
// old anchors and pivot and then reapplied to the new ones.
void RectTransform::SetAnchorMin(glm::vec2 value) { Set(value, anchorMax, pivot, sizeDelta, AnchoredPosition()); }
void RectTransform::SetAnchorMax(glm::vec2 value) { Set(anchorMin, value, pivot, sizeDelta, AnchoredPosition()); }
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) { Set(min, max, pivot, sizeDelta, AnchoredPosition()); }
void RectTransform::SetPivot(glm::vec2 value) { Set(anchorMin, anchorMax, value, sizeDelta, AnchoredPosition()); }
void RectTransform::SetSizeDelta(glm::vec2 value) { Set(anchorMin, anchorMax, pivot, value, AnchoredPosition()); }

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Sync();
    const UiRect r = LocalRect();
    const Transform& t = GetTransform();
    const glm::vec2 a = r.min, b = r.Max();
    return {t.TransformPoint({a.x, a.y, 0.0f}), t.TransformPoint({a.x, b.y, 0.0f}), t.TransformPoint({b.x, b.y, 0.0f}),
            t.TransformPoint({b.x, a.y, 0.0f})};
}

UiRect RectTransform::ScreenRect() const {
    const auto c = WorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    // A rotated element gets the upright box around its corners, which is larger than the element
    // itself.
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return UiRect{lo, hi - lo};
}

bool RectTransform::RayToLocalPoint(glm::vec3 origin, glm::vec3 direction, glm::vec2& local) const {
    Sync();
    return RayToLocalPointInStep(origin, direction, local);
}

bool RectTransform::RayToLocalPointInStep(glm::vec3 origin, glm::vec3 direction, glm::vec2& local) const {
    const Transform& t = GetTransform();
    const glm::vec3 planePoint = t.Position();
    const glm::vec3 normal = t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float denom = glm::dot(normal, direction);
    if (std::fabs(denom) < 1e-6f) return false;
    // This may be negative, so a plane behind the ray's origin still yields a point; elements at
    // either side of z = 0 can be hit from a window point.
    const float along = glm::dot(planePoint - origin, normal) / denom;
    const glm::vec3 hit = origin + direction * along;
    const glm::vec3 inLocal = t.InverseTransformPoint(hit);
    // A point without finite local coordinates counts as a miss, and local is not written.
    if (!std::isfinite(inLocal.x) || !std::isfinite(inLocal.y)) return false;
    local = glm::vec2(inLocal);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& local) const {
    return RayToLocalPoint(glm::vec3(screenPoint, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // The order matters: local has no value until the conversion succeeds.
    return ScreenPointToLocalPoint(screenPoint, local) && LocalRect().Contains(local);
}

}  // namespace pindrow
