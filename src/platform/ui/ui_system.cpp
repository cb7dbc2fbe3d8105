// Canvas layout, the UI raycast, event delivery and the draw list.
#include "platform/ui/ui_system.h"

#include <algorithm>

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

// Root canvases that are active and enabled: world-space ones in creation order, then overlay
// ones by sorting order (stable, so ties keep creation order).
std::vector<Canvas*> RootCanvases(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace()) return a->IsWorldSpace();
        return !a->IsWorldSpace() && a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

// Graphics below `object` in draw order (depth first, each object's graphics before its children).
void CollectGraphics(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
    std::vector<Graphic*> own;
    for (const auto& c : object.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled() && g->Rect()) own.push_back(g);
    }
    out.insert(out.end(), own.begin(), own.end());
    std::vector<GameObject*> children;
    for (GameObject* child : object.Children()) children.push_back(child);
    for (GameObject* child : children) CollectGraphics(*child, out);
}

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> found;
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c.get())) found.push_back(h);
    }
    return found;
}

// The object itself or its nearest ancestor with an enabled Handler, or nullptr.
template <class Handler>
GameObject* FindHandlerObject(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
        if (!HandlersOn<Handler>(*o).empty()) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
bool Execute(GameObject& target, Call call) {
    bool any = false;
    for (Handler* h : HandlersOn<Handler>(target)) {
        // A handler may hide the object or disable a sibling: skip what went inactive meanwhile.
        if (const auto* c = dynamic_cast<const Component*>(h); c && !c->IsActiveAndEnabled()) continue;
        call(*h);
        any = true;
    }
    return any;
}

GameObject* TopHit(Scene& scene, glm::vec2 point) {
    const std::vector<UiHit> hits = UiSystem::RaycastAll(scene, point);
    return hits.empty() ? nullptr : hits.front().object;
}

}  // namespace

void UiSystem::LayoutCanvases(Scene& scene) {
    const glm::vec2 screen = Input::Current(scene).screenSize;
    for (Canvas* canvas : RootCanvases(scene)) {
        RectTransform* rect = canvas->GetComponent<RectTransform>();
        if (canvas->IsWorldSpace()) {
            canvas->scaleFactor = 1.0f;
        } else {
            const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
            const float factor = scaler && scaler->IsEnabled() ? scaler->ScaleFactor(screen) : 1.0f;
            canvas->scaleFactor = factor;
            Transform& t = canvas->GetTransform();
            t.SetLocalPosition(glm::vec3(screen * 0.5f, 0.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.SetLocalScale(glm::vec3(factor, factor, 1.0f));
            if (rect) rect->Set(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.5f), screen / factor, glm::vec2(screen * 0.5f));
        }
        if (!rect) continue;
        std::vector<RectTransform*> rects;
        canvas->GetObject().GetComponentsInChildren<RectTransform>(rects, true);
        for (RectTransform* r : rects) r->Sync();
    }
}

std::vector<UiHit> UiSystem::RaycastAll(Scene& scene, glm::vec2 screenPoint) {
    std::vector<UiHit> hits;
    std::vector<Canvas*> roots = RootCanvases(scene);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->IsWorldSpace()) continue;
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->GetObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->HitsScreenPoint(screenPoint)) hits.push_back(UiHit{*g, &(*g)->GetObject(), canvas});
        }
    }
    return hits;
}

std::vector<UiDrawItem> UiSystem::DrawList(Scene& scene) {
    std::vector<UiDrawItem> items;
    for (Canvas* canvas : RootCanvases(scene)) {
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->GetObject(), graphics);
        for (Graphic* g : graphics) {
            RectTransform* rect = g->Rect();
            rect->Sync();
            items.push_back(UiDrawItem{g, canvas, g->GetTransform().LocalToWorld(), rect->LocalRect()});
        }
    }
    return items;
}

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

const PointerEventData* UiSystem::Pointer(int32_t pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second.data;
}

void UiSystem::OnRender(Scene& scene) { LayoutCanvases(scene); }

void UiSystem::OnFrameBegin(Scene& scene) {
    LayoutCanvases(scene);
    const InputSnapshot& input = Input::Current(scene);
    // Pointers that vanished without an end (a source swapped mid-press) are released quietly.
    for (auto it = pointers.begin(); it != pointers.end();) {
        it = input.FindTouch(it->first) ? std::next(it) : pointers.erase(it);
    }
    for (const Touch& touch : input.touches) {
        auto found = pointers.find(touch.id);
        const bool isNew = found == pointers.end();
        if (isNew && touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended) continue;
        PointerState& state = pointers[touch.id];
        if (isNew) {
            // A touch that began this frame (possibly ended too): press where it went down.
            state.data.pointerId = touch.id;
            state.data.position = touch.position - touch.delta;
            state.data.pressPosition = state.data.position;
            Press(scene, state);
        }
        state.data.delta = touch.delta;
        state.data.position = touch.position;
        if (touch.delta != glm::vec2(0.0f)) Move(state);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(scene, state, touch.phase == TouchPhase::Canceled);
            pointers.erase(touch.id);
        }
    }
}

void UiSystem::Press(Scene& scene, PointerState& state) {
    GameObject* hit = TopHit(scene, state.data.position);
    GameObject* down = FindHandlerObject<PointerDownHandler>(hit);
    GameObject* click = FindHandlerObject<PointerClickHandler>(hit);
    GameObject* drag = FindHandlerObject<DragHandler>(hit);
    state.data.pointerPress = down ? down : click;
    state.data.pointerDrag = drag;
    state.clickTarget = click;
    if (down) ExecutePointerDown(*down, state.data);
}

void UiSystem::Move(PointerState& state) {
    GameObject* drag = state.data.pointerDrag.Get();
    if (!drag) return;
    if (!state.data.dragging) {
        state.data.dragging = true;
        Execute<DragHandler>(*drag, [&](DragHandler& h) { h.OnBeginDrag(state.data); });
    }
    ExecuteDrag(*drag, state.data);
}

void UiSystem::Release(Scene& scene, PointerState& state, bool canceled) {
    if (GameObject* press = state.data.pointerPress.Get()) ExecutePointerUp(*press, state.data);
    if (!canceled) {
        GameObject* click = state.clickTarget.Get();
        if (click && FindHandlerObject<PointerClickHandler>(TopHit(scene, state.data.position)) == click)
            ExecutePointerClick(*click, state.data);
    }
    if (state.data.dragging) {
        if (GameObject* drag = state.data.pointerDrag.Get())
            Execute<DragHandler>(*drag, [&](DragHandler& h) { h.OnEndDrag(state.data); });
        state.data.dragging = false;
    }
}

}  // namespace pindrow
