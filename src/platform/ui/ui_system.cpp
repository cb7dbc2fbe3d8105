// Canvas layout, the UI raycast, event delivery and the draw list.
#include "platform/ui/ui_system.h"

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace pindrow {
namespace {

// The enabled components of `object` that implement Handler, gathered before any is called (a
// handler may add components). Most objects have one or two, so they live on the stack.
template <class Handler>
class HandlersOn {
public:
    explicit HandlersOn(GameObject& object) {
        for (const auto& c : object.Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            // The cast goes across from the component to the interface, so a component takes part
            // just by inheriting Handler.
            auto* h = dynamic_cast<Handler*>(c.get());
            if (!h) continue;
            // The first eight finds go in the array and later ones in the vector: the ninth has
            // count 8 and becomes more[0], which is where CallEach looks for i = 8.
            if (count < kInline) {
                inline_[count] = Found{c.get(), h};
            } else {
                more.push_back(Found{c.get(), h});
            }
            ++count;
        }
    }
    bool Empty() const { return count == 0; }
    // Calls the gathered handlers in component order and returns true only if at least one ran;
    // finding some that have all gone inactive since still gives false.
    template <class Call>
    bool CallEach(Call call) const {
        bool any = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Found& f = i < kInline ? inline_[i] : more[i - kInline];
            // A handler may hide the object or disable a sibling: skip what went inactive meanwhile.
            if (!f.component->IsActiveAndEnabled()) continue;
            call(*f.handler);
            any = true;
        }
        return any;
    }

private:
    // Both pointers are kept because the active check needs the Component side and the call needs
    // the Handler side of the same object.
    struct Found {
        const Component* component = nullptr;
        Handler* handler = nullptr;
    };
    static constexpr std::size_t kInline = 8;
    std::array<Found, kInline> inline_{};
    std::vector<Found> more;
    std::size_t count = 0;
};

// True when `object` has an enabled component implementing Handler.
template <class Handler>
bool HasHandler(GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled Handler, or nullptr.
template <class Handler>
GameObject* FindHandlerObject(GameObject* object) {
    // A null start skips the loop and gives nullptr, so the result of a raycast that hit nothing
    // can be passed straight in.
    for (GameObject* o = object; o; o = o->Parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Delivers to the enabled handlers on `target` itself, with no walk up to its parents; callers
// that want an ancestor find it first with FindHandlerObject.
template <class Handler, class Call>
bool Execute(GameObject& target, Call call) {
    return HandlersOn<Handler>(target).CallEach(call);
}

// Puts a screen-space root canvas over the window: its object at the window centre, scaled to
// window pixels per canvas unit, its rectangle the window in canvas units. Only what differs is
// set: a transform change marks every object below for a new world matrix, a rectangle change
// lays the canvas out again.
void PlaceCanvas(const UiIndex::Root& root, glm::vec2 screen, float factor) {
    Transform& t = root.canvas->GetTransform();
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 scale(factor, factor, 1.0f);
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalRotation() != upright) t.SetLocalRotation(upright);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
    RectTransform* rect = root.rect;
    if (!rect) return;
    // Size is in canvas units but position stays in window pixels: a 1920 x 1080 window at factor
    // 1.5 gives a 1280 x 720 rectangle centred at (960, 540). The factor must not be zero.
    const glm::vec2 size = screen / factor;
    const glm::vec2 position = screen * 0.5f;
    // With both anchors at one point the rectangle does not stretch, so the size delta is its
    // whole size. Set is reached only on a difference, which keeps an unchanged window from
    // causing a new layout pass.
    if (rect->AnchorMin() != glm::vec2(0.0f) || rect->AnchorMax() != glm::vec2(0.0f) || rect->Pivot() != glm::vec2(0.5f) ||
        rect->SizeDelta() != size || rect->AnchoredPosition() != position)
        rect->Set(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.5f), size, position);
}

}  // namespace

UiSystem::UiSystem() {
    pointers.reserve(10);
    hitBuffer.reserve(64);
}

// Without a UiSystem in the scene, an index is made in the caller's `local`, which must outlive
// the returned reference. That index starts empty, so the next Refresh builds all its lists.
UiIndex& UiSystem::IndexOf(Scene& scene, std::optional<UiIndex>& local) {
    if (UiSystem* system = scene.GetSystem<UiSystem>()) return system->index;
    return local.emplace();
}

// The order matters: Refresh supplies the roots, placing them may change their rectangles, and
// SyncLayout then brings everything below in step in the same pass.
void UiSystem::Layout(Scene& scene, UiIndex& index) {
    index.Refresh(scene);
    const glm::vec2 screen = Input::Current(scene).screenSize;
    for (const UiIndex::Root& root : index.Roots()) {
        // A hidden canvas keeps its last scale factor and placement until it shows again.
        if (!root.Shown()) continue;
        Canvas* canvas = root.canvas;
        if (canvas->IsWorldSpace()) {
            canvas->scaleFactor = 1.0f;
            continue;
        }
        const CanvasScaler* scaler = root.scaler;
        // A missing or disabled scaler means one canvas unit per window pixel.
        const float factor = scaler && scaler->IsEnabled() ? scaler->ScaleFactor(screen) : 1.0f;
        canvas->scaleFactor = factor;
        PlaceCanvas(root, screen, factor);
    }
    index.SyncLayout();
}

void UiSystem::LayoutCanvases(Scene& scene) {
    std::optional<UiIndex> local;
    Layout(scene, IndexOf(scene, local));
}

// Fills `out` with the topmost hit first. It brings the lists and rectangles up to date but does
// not place canvases, so a changed window size counts only after the next Layout.
void UiSystem::RaycastAll(Scene& scene, glm::vec2 screenPoint, std::vector<UiHit>& out) {
    out.clear();
    std::optional<UiIndex> local;
    UiIndex& index = IndexOf(scene, local);
    index.Refresh(scene);
    index.SyncLayout();
    const auto& roots = index.Roots();
    // Roots and their graphics are kept in draw order, so walking both backwards meets what was
    // drawn last, and therefore lies on top, first. World-space canvases are not hit here.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (it->canvas->IsWorldSpace() || !it->Shown()) continue;
        const auto shown = index.ShownElements(*it);
        for (auto place = shown.rbegin(); place != shown.rend(); ++place) {
            const UiIndex::Element& e = index.ElementAt(*place);
            if (UiIndex::Hits(e, screenPoint)) out.push_back(UiHit{e.graphic, &e.graphic->GetObject(), it->canvas});
        }
    }
}

std::vector<UiHit> UiSystem::RaycastAll(Scene& scene, glm::vec2 screenPoint) {
    std::vector<UiHit> hits;
    RaycastAll(scene, screenPoint, hits);
    return hits;
}

void UiSystem::DrawList(Scene& scene, std::vector<UiDrawItem>& out) {
    out.clear();
    std::optional<UiIndex> local;
    UiIndex& index = IndexOf(scene, local);
    index.Refresh(scene);
    index.SyncLayout();
    // Forward order, back to front, with world-space canvases included: the reverse of the
    // raycast's walk.
    for (const UiIndex::Root& root : index.Roots()) {
        if (!root.Shown()) continue;
        for (const uint32_t place : index.ShownElements(root)) {
            const UiIndex::Element& e = index.ElementAt(place);
            out.push_back(UiDrawItem{e.graphic, root.canvas, e.graphic->GetTransform().LocalToWorld(), e.localRect});
        }
    }
}

std::vector<UiDrawItem> UiSystem::DrawList(Scene& scene) {
    std::vector<UiDrawItem> items;
    DrawList(scene, items);
    return items;
}

// This and the three functions below return whether a handler ran, and hand the same `data` to
// each handler, so one sees what an earlier one wrote.
bool UiSystem::ExecutePointerDown(GameObject& target, PointerEventData& data) {
    return Execute<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}
bool UiSystem::ExecutePointerUp(GameObject& target, PointerEventData& data) {
    return Execute<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
}
bool UiSystem::ExecutePointerClick(GameObject& target, PointerEventData& data) {
    return Execute<PointerClickHandler>(target, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}
bool UiSystem::ExecuteDrag(GameObject& target, PointerEventData& data) {
    return Execute<DragHandler>(target, [&](DragHandler& h) { h.OnDrag(data); });
}

// The result points into the pointer list, so it holds only until a pointer is added or removed.
const PointerEventData* UiSystem::Pointer(int32_t pointerId) const {
    for (const PointerState& state : pointers) {
        if (state.data.pointerId == pointerId) return &state.data;
    }
    return nullptr;
}

UiSystem::PointerState* UiSystem::FindPointer(int32_t pointerId) {
    for (PointerState& state : pointers) {
        if (state.data.pointerId == pointerId) return &state;
    }
    return nullptr;
}

// Overwrites hitBuffer on each call; reusing it keeps its capacity from one call to the next.
GameObject* UiSystem::TopHit(Scene& scene, glm::vec2 point) {
    RaycastAll(scene, point, hitBuffer);
    return hitBuffer.empty() ? nullptr : hitBuffer.front().object;
}

// Lays out again so that what changed since OnFrameBegin is in place for drawing; little is done
// when nothing did.
void UiSystem::OnRender(Scene& scene) { Layout(scene, index); }

void UiSystem::OnFrameBegin(Scene& scene) {
    // Layout comes before the touches, so presses and releases are tested against the current
    // rectangles.
    Layout(scene, index);
    const InputSnapshot& input = Input::Current(scene);
    // Pointers that vanished without an end (a source swapped mid-press) are released quietly.
    std::erase_if(pointers, [&](const PointerState& state) { return !input.FindTouch(state.data.pointerId); });
    for (const Touch& touch : input.touches) {
        PointerState* state = FindPointer(touch.id);
        const bool isNew = state == nullptr;
        // A touch first seen in mid-course has no known press, so it is ignored. Ended is let
        // through because a quick tap can begin and end within one frame.
        if (isNew && touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended) continue;
        if (isNew) {
            // A touch that began this frame (possibly ended too): press where it went down.
            state = &pointers.emplace_back();
            state->data.pointerId = touch.id;
            // Stepping back by the delta gives the starting point: a touch now at (110, 50) with
            // delta (10, 0) is pressed at (100, 50), and the movement follows below.
            state->data.position = touch.position - touch.delta;
            state->data.pressPosition = state->data.position;
            Press(scene, *state);
        }
        state->data.delta = touch.delta;
        state->data.position = touch.position;
        // Movement goes out before the release, so a drag gets its last step ahead of OnEndDrag.
        if (touch.delta != glm::vec2(0.0f)) Move(*state);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(scene, *state, touch.phase == TouchPhase::Canceled);
            // The pointer difference is the state's place in the list; erasing shifts the later
            // ones, so `state` must not be used afterwards.
            pointers.erase(pointers.begin() + (state - pointers.data()));
        }
    }
}

// Each handler kind is looked up separately from the topmost hit, so a press can go to a button
// while the drag goes to a list around it. With no hit all three stay null and the pointer is
// tracked without effect.
void UiSystem::Press(Scene& scene, PointerState& state) {
    GameObject* hit = TopHit(scene, state.data.position);
    GameObject* down = FindHandlerObject<PointerDownHandler>(hit);
    GameObject* click = FindHandlerObject<PointerClickHandler>(hit);
    GameObject* drag = FindHandlerObject<DragHandler>(hit);
    // Without a down handler the click target counts as pressed, so its up handlers are still
    // called on release.
    state.data.pointerPress = down ? down : click;
    state.data.pointerDrag = drag;
    state.clickTarget = click;
    if (down) ExecutePointerDown(*down, state.data);
}

void UiSystem::Move(PointerState& state) {
    GameObject* drag = state.data.pointerDrag.Get();
    if (!drag) return;
    // There is no distance threshold: the first movement that is not zero begins the drag, and the
    // same movement is then delivered as the first OnDrag.
    if (!state.data.dragging) {
        state.data.dragging = true;
        Execute<DragHandler>(*drag, [&](DragHandler& h) { h.OnBeginDrag(state.data); });
    }
    ExecuteDrag(*drag, state.data);
}

// Sends up, then click, then end of drag. A canceled touch skips only the click, so handlers can
// still undo their pressed or dragging state.
void UiSystem::Release(Scene& scene, PointerState& state, bool canceled) {
    if (GameObject* press = state.data.pointerPress.Get()) ExecutePointerUp(*press, state.data);
    if (!canceled) {
        GameObject* click = state.clickTarget.Get();
        // A click needs the release to lead to the same handler object as the press. Another child
        // of the same button will do, and movement in between does not prevent it.
        if (click && FindHandlerObject<PointerClickHandler>(TopHit(scene, state.data.position)) == click)
            ExecutePointerClick(*click, state.data);
    }
    if (state.data.dragging) {
        if (GameObject* drag = state.data.pointerDrag.Get())
            Execute<DragHandler>(*drag, [&](DragHandler& h) { h.OnEndDrag(state.data); });
        // Cleared after the handlers, which still see `dragging` as true during OnEndDrag.
        state.data.dragging = false;
    }
}

}  // namespace pindrow
