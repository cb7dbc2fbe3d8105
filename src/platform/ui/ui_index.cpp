// The UI system's lists and when they are rebuilt.
#include "platform/ui/ui_index.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_changes.h"

namespace pindrow {
namespace {

uint32_t Size(const auto& list) { return static_cast<uint32_t>(list.size()); }

// World-space roots first; overlay roots by sorting order.
bool DrawnBefore(const UiIndex::Root& a, const UiIndex::Root& b) {
    const bool aWorld = a.renderMode == CanvasRenderMode::WorldSpace;
    const bool bWorld = b.renderMode == CanvasRenderMode::WorldSpace;
    if (aWorld != bWorld) return aWorld;
    return !aWorld && a.sortingOrder < b.sortingOrder;
}

}  // namespace

UiIndex::UiIndex() {
    // Enough for a game's pages; the lists grow (once) past it.
    watched.reserve(16);
    ancestors.reserve(64);
    roots.reserve(16);
    rects.reserve(512);
    rectParents.reserve(512);
    rectLocals.reserve(512);
    elements.reserve(512);
    shape.reserve(512);
    nested.reserve(16);
    shown.reserve(512);
}

bool UiIndex::Element::Shown() const { return graphic->IsActiveAndEnabled(); }

bool UiIndex::Root::Shown() const { return canvas->IsActiveAndEnabled(); }

void UiIndex::Refresh(Scene& scene) {
    // Counters first: a destroyed canvas or element has bumped them, so no freed pointer is read.
    // The recorded hierarchy is only compared again when a child list changed somewhere.
    const bool moved = scene.HierarchyVersion() != seenHierarchy;
    seenHierarchy = scene.HierarchyVersion();
    if (builtFor != &scene || UiChanges::Count(UiChanges::kCanvases) != seenCanvases || !RootsInPlace() ||
        (moved && !CanvasesInPlace())) {
        Rebuild(scene);
    } else if (UiChanges::Count(UiChanges::kElements) != seenElements || !NestedInPlace() || (moved && !ShapeMatches())) {
        RebuildBelowRoots();
    }
    if (shownStale || UiChanges::Count(UiChanges::kShown) != seenShown) PickShown();
}

void UiIndex::PickShown() {
    seenShown = UiChanges::Count(UiChanges::kShown);
    shownStale = false;
    shown.clear();
    for (Root& root : roots) {
        root.firstShown = Size(shown);
        for (uint32_t i = root.firstElement; i < root.endElement; ++i) {
            if (elements[i].Shown()) shown.push_back(i);
        }
        root.endShown = Size(shown);
    }
}

void UiIndex::Rebuild(Scene& scene) {
    builtFor = &scene;
    seenCanvases = UiChanges::Count(UiChanges::kCanvases);
    watched.clear();
    ancestors.clear();
    roots.clear();
    for (GameObject* object : scene.ActiveObjects()) {
        for (const auto& component : object->Components()) {
            auto* canvas = FamilyCast<Canvas>(component.get());
            if (!canvas || !canvas->IsActiveAndEnabled()) continue;
            Watched w{canvas, Size(ancestors), 0};
            for (const GameObject* o = object->Parent(); o; o = o->Parent()) ancestors.push_back(o);
            w.endAncestor = Size(ancestors);
            watched.push_back(w);
            if (!canvas->IsRoot()) continue;
            Root root;
            root.canvas = canvas;
            root.scaler = object->GetFamilyComponent<CanvasScaler>();
            root.sortingOrder = canvas->sortingOrder;
            root.renderMode = canvas->renderMode;
            // Insertion keeps ties in scene order (and, unlike std::stable_sort, needs no buffer).
            auto at = roots.end();
            while (at != roots.begin() && DrawnBefore(root, *(at - 1))) --at;
            roots.insert(at, root);
        }
    }
    RebuildBelowRoots();
}

void UiIndex::RebuildBelowRoots() {
    seenElements = UiChanges::Count(UiChanges::kElements);
    layoutStale = true;
    shownStale = true;
    rects.clear();
    rectParents.clear();
    elements.clear();
    shape.clear();
    nested.clear();
    for (Root& root : roots) {
        GameObject& object = root.canvas->GetObject();
        root.rect = object.GetFamilyComponent<RectTransform>();
        root.firstRect = Size(rects);
        root.firstShape = Size(shape);
        root.firstElement = Size(elements);
        Collect(object, kNoRect, true, true);
        root.endRect = Size(rects);
        root.endShape = Size(shape);
        root.endElement = Size(elements);
    }
}

// Every rectangle (active or not, with the place of its parent's rectangle in the list) and every
// object below `object`, depth first; and, while `drawn`, the graphics in draw order (each
// object's graphics before its children), shown or not. A disabled nested canvas hides the
// graphics below it, and is recorded so that enabling it (or disabling one that is enabled)
// brings the lists up to date.
void UiIndex::Collect(GameObject& object, uint32_t parentRect, bool drawn, bool top) {
    uint32_t own = kNoRect;
    for (const auto& component : object.Components()) {
        if (auto* rect = FamilyCast<RectTransform>(component.get())) {
            if (own == kNoRect) own = Size(rects);
            rects.push_back(rect);
            rectParents.push_back(parentRect);
        }
    }
    if (drawn && !top) {
        if (const Canvas* canvas = object.GetFamilyComponent<Canvas>()) {
            nested.push_back(Nested{canvas, canvas->IsEnabled()});
            drawn = canvas->IsEnabled();
        }
    }
    // A graphic's rectangle is the first one on its object.
    if (drawn && own != kNoRect) {
        for (const auto& component : object.Components()) {
            if (auto* graphic = FamilyCast<Graphic>(component.get())) elements.push_back(Element{graphic, rects[own], UiRect{}, own});
        }
    }
    for (GameObject* child : object.Children()) {
        shape.push_back(child);
        Collect(*child, own, drawn, false);
    }
}

bool UiIndex::RootsInPlace() const {
    for (const Root& root : roots) {
        if (root.canvas->sortingOrder != root.sortingOrder || root.canvas->renderMode != root.renderMode) return false;
    }
    return true;
}

bool UiIndex::CanvasesInPlace() const {
    // A canvas moved under another one (or out from under one) changes which canvases are roots.
    for (const Watched& w : watched) {
        uint32_t at = w.firstAncestor;
        for (const GameObject* o = w.canvas->GetObject().Parent(); o; o = o->Parent()) {
            if (at == w.endAncestor || ancestors[at] != o) return false;
            ++at;
        }
        if (at != w.endAncestor) return false;
    }
    return true;
}

bool UiIndex::NestedInPlace() const {
    for (const Nested& n : nested) {
        if (n.canvas->IsEnabled() != n.enabled) return false;
    }
    return true;
}

bool UiIndex::ShapeMatches() const {
    for (const Root& root : roots) {
        uint32_t at = root.firstShape;
        if (!ShapeMatchesBelow(root.canvas->GetObject(), at, root.endShape) || at != root.endShape) return false;
    }
    return true;
}

// Compares the live hierarchy with the recorded one; recorded pointers are only compared, never
// followed, so objects destroyed since cannot be touched.
bool UiIndex::ShapeMatchesBelow(const GameObject& object, uint32_t& at, uint32_t end) const {
    const int count = object.ChildCount();
    for (int i = 0; i < count; ++i) {
        const GameObject& child = object.Child(i);
        if (at == end || shape[at] != &child) return false;
        ++at;
        if (!ShapeMatchesBelow(child, at, end)) return false;
    }
    return true;
}

bool UiIndex::Hits(const Element& element, glm::vec2 screenPoint) {
    const Graphic& graphic = *element.graphic;
    if (!graphic.raycastTarget || !element.Shown()) return false;
    glm::vec2 local;
    return element.rect->RayToLocalPointInStep(glm::vec3(screenPoint, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), local) &&
           element.localRect.Contains(local);
}

void UiIndex::SyncLayout() {
    const uint64_t layout = UiChanges::Count(UiChanges::kLayout);
    if (!layoutStale && layout == seenLayout) return;
    seenLayout = layout;
    layoutStale = false;
    rectLocals.resize(rects.size());
    for (const Root& root : roots) {
        // A hidden canvas is laid out when it shows again: enabling it rebuilds the lists.
        if (!root.Shown()) continue;
        const GameObject* top = &root.canvas->GetObject();
        // Depth first, so each rectangle's parent is already in step and its local rectangle
        // known; the canvas's own rectangle brings the ones above it along.
        for (uint32_t i = root.firstRect; i < root.endRect; ++i) {
            const RectTransform* rect = rects[i];
            if (&rect->GetObject() == top) {
                rect->Sync();
                rectLocals[i] = rect->LocalRect();
            } else {
                const UiRect* parent = rectParents[i] == kNoRect ? nullptr : &rectLocals[rectParents[i]];
                rect->SyncSelfIn(parent);
                rectLocals[i] = rect->LocalRectIn(parent);
            }
        }
        for (uint32_t i = root.firstElement; i < root.endElement; ++i) elements[i].localRect = rectLocals[elements[i].rectIndex];
    }
}

}  // namespace pindrow
