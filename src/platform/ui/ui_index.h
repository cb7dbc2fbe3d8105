// UiIndex: what the UI system walks every frame, kept from frame to frame: the root canvases in
// draw order, every rectangle below each (for the layout pass) and the graphics below each in
// draw order. Refresh rebuilds it only when a UI component came or went, a canvas was enabled, a
// nested canvas was enabled or disabled, a root canvas changed its order or mode, or the hierarchy
// above a canvas or below a root canvas changed; otherwise it costs a look at the root canvases
// (and, when a child list changed anywhere in the scene, one walk over the canvases' objects) and
// allocates nothing. What hides (a root canvas or a graphic disabled, or its object made
// inactive) stays in the lists: readers skip a hidden root (Root::Shown()), and the shown
// graphics are picked out of the list again when one shows or hides, so a label that comes and
// goes with the play costs a pass over a flat list here, no walk and no layout. Components are
// picked out by family (ComponentFamily), not dynamic_cast. Leans on the core object model and
// UiChanges.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace pindrow {

class CanvasScaler;
class GameObject;
class Graphic;
class RectTransform;
class Scene;

class UiIndex {
public:
    // A graphic to draw or hit, with its rectangle and, after SyncLayout, its local rectangle.
    struct Element {
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        UiRect localRect;
        // The place of `rect` in the list of rectangles.
        uint32_t rectIndex = 0;
        // Drawn and hit: the graphic enabled on an active object.
        bool Shown() const;
    };
    // A root canvas and its ranges in the lists: active and enabled when the lists were built,
    // hidden since when !Shown().
    struct Root {
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;    // on the canvas's object, or nullptr
        CanvasScaler* scaler = nullptr;   // on the canvas's object, or nullptr
        int sortingOrder = 0;
        CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
        uint32_t firstRect = 0, endRect = 0;
        uint32_t firstElement = 0, endElement = 0;
        uint32_t firstShape = 0, endShape = 0;
        uint32_t firstShown = 0, endShown = 0;
        bool Shown() const;
    };

    UiIndex();

    // Brings the lists up to date with `scene`. The pointers in them stay valid until the next
    // Refresh or the end of the frame.
    void Refresh(Scene& scene);
    // Brings every rectangle below the root canvases in step with its parent (RectTransform::Sync)
    // and the elements' local rectangles up to date, when a rectangle or the lists changed since
    // the last call. Call after Refresh.
    void SyncLayout();

    // Graphic::HitsScreenPoint for an element of the lists, after SyncLayout: the same answer
    // without walking the rectangle's parents again.
    static bool Hits(const Element& element, glm::vec2 screenPoint);

    // World-space roots first (scene order), then overlay roots by sorting order (ties: scene order).
    const std::vector<Root>& Roots() const { return roots; }
    // The root's shown graphics with a RectTransform (places in the element list, for ElementAt),
    // depth first in hierarchy order; none below a disabled nested canvas.
    std::span<const uint32_t> ShownElements(const Root& root) const {
        return {shown.data() + root.firstShown, shown.data() + root.endShown};
    }
    const Element& ElementAt(uint32_t place) const { return elements[place]; }

private:
    // A canvas taken into account and the objects above it when the lists were built.
    struct Watched {
        Canvas* canvas = nullptr;
        uint32_t firstAncestor = 0, endAncestor = 0;
    };
    // A canvas below a root canvas, and whether it was enabled (a disabled one hides what is below).
    struct Nested {
        const Canvas* canvas = nullptr;
        bool enabled = false;
    };

    void Rebuild(Scene& scene);
    void RebuildBelowRoots();
    static constexpr uint32_t kNoRect = UINT32_MAX;
    void Collect(GameObject& object, uint32_t parentRect, bool drawn, bool top);
    bool RootsInPlace() const;
    bool CanvasesInPlace() const;
    bool NestedInPlace() const;
    void PickShown();
    bool ShapeMatches() const;
    bool ShapeMatchesBelow(const GameObject& object, uint32_t& at, uint32_t end) const;

    const Scene* builtFor = nullptr;
    uint64_t seenCanvases = 0;
    uint64_t seenElements = 0;
    uint64_t seenShown = 0;
    bool shownStale = true;
    uint64_t seenLayout = 0;
    uint64_t seenHierarchy = 0;
    bool layoutStale = true;
    std::vector<Watched> watched;
    std::vector<const GameObject*> ancestors;
    std::vector<Root> roots;
    std::vector<RectTransform*> rects;
    // For each rectangle, the place of its parent's rectangle (kNoRect: none, or above the root
    // canvas), and its local rectangle as of the last layout pass.
    std::vector<uint32_t> rectParents;
    std::vector<UiRect> rectLocals;
    std::vector<Element> elements;
    std::vector<Nested> nested;
    // Places in `elements` of the shown ones, each root's in its range.
    std::vector<uint32_t> shown;
    // Every object below each root canvas, depth first: the hierarchy the lists were built from.
    std::vector<const GameObject*> shape;
};

}  // namespace pindrow
