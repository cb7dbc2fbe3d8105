// UiSystem: the scene system of the user interface. Each frame it lays the screen-space canvases
// out for the window size of the input snapshot, then delivers the pointer events of every touch
// to the elements under it: pointer-down to the topmost element hit (or its nearest ancestor with
// a handler), drag while it moves, pointer-up to the object that took the down, and a click when
// the pointer goes up over the object that took it. Add it after the Input system.
//
// Its static operations work on any scene (with or without the system): the raycast of every
// element under a window point, topmost first; sending an event to an object; and the draw list
// the renderer walks. Window points are pixels, origin bottom-left, y up. With the system in the
// scene they share its UiIndex, so a frame where nothing in the interface came, went or changed
// size walks only the canvases' objects, lays nothing out again and allocates nothing (the
// fill-into-buffer forms of RaycastAll and DrawList included).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/scene_system.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_index.h"
#include "platform/ui/ui_rect.h"

namespace pindrow {

class Canvas;
class Graphic;
class GameObject;
class Scene;

// One element under a window point. The pointers stay valid until the end of the frame.
struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
};

// One element to draw, in draw order. The pointers stay valid until the end of the frame.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    // The element's local space to world space: window pixels for screen-space canvases, the 3D
    // world for world-space ones. The renderer multiplies Image::BuildMesh / Text::Layout by it.
    glm::mat4 localToWorld{1.0f};
    // The element's local rectangle.
    UiRect rect;
};

class UiSystem : public SceneSystem {
public:
    UiSystem();

    // Frame step 1 (after Input): lays the canvases out, then delivers this frame's pointer events.
    void OnFrameBegin(Scene& scene) override;
    // Frame step 6: brings the layout up to date with what this frame's hooks changed, for the
    // renderer that draws after this system; when nothing did it only looks at the root canvases.
    void OnRender(Scene& scene) override;

    // Places every root screen-space canvas for the current window size (from the input
    // snapshot) and brings every rectangle's anchored layout up to date.
    static void LayoutCanvases(Scene& scene);
    // Every raycast-target element under `screenPoint` on the screen-space canvases, topmost first:
    // higher canvas sorting order first, then later in the hierarchy (drawn later) first.
    static std::vector<UiHit> RaycastAll(Scene& scene, glm::vec2 screenPoint);
    // As above, into `out` (cleared first), so a caller that keeps the buffer allocates nothing.
    static void RaycastAll(Scene& scene, glm::vec2 screenPoint, std::vector<UiHit>& out);
    // Every element to draw: world-space canvases first (creation order), then the screen-space
    // canvases by sorting order; within a canvas, depth first in hierarchy order.
    static std::vector<UiDrawItem> DrawList(Scene& scene);
    // As above, into `out` (cleared first).
    static void DrawList(Scene& scene, std::vector<UiDrawItem>& out);

    // Send one event to `target`: every enabled component of that object (not its parents) that
    // implements the handler hears it. Returns whether any did.
    static bool ExecutePointerDown(GameObject& target, PointerEventData& data);
    static bool ExecutePointerUp(GameObject& target, PointerEventData& data);
    static bool ExecutePointerClick(GameObject& target, PointerEventData& data);
    static bool ExecuteDrag(GameObject& target, PointerEventData& data);

    // The event data of a pointer that is down, or nullptr; valid until the next frame begins.
    const PointerEventData* Pointer(int32_t pointerId) const;

private:
    struct PointerState {
        PointerEventData data;  // data.pointerId is the key
        Ref<GameObject> clickTarget;
    };
    // The scene's UiSystem index, or `local` (built for this call) when the scene has none.
    static UiIndex& IndexOf(Scene& scene, std::optional<UiIndex>& local);
    static void Layout(Scene& scene, UiIndex& index);
    PointerState* FindPointer(int32_t pointerId);
    GameObject* TopHit(Scene& scene, glm::vec2 point);
    void Press(Scene& scene, PointerState& state);
    void Release(Scene& scene, PointerState& state, bool canceled);
    void Move(PointerState& state);

    UiIndex index;
    // The pointers that are down; a handful at most, so a flat list kept with its capacity.
    std::vector<PointerState> pointers;
    std::vector<UiHit> hitBuffer;
};

}  // namespace pindrow
