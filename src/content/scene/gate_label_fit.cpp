// Fitting the gates' labels to the screen.
#include "content/scene/gate_label_fit.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace pindrow {

float GateLabelFit::Share(float cameraDistance, float ahead) const {
    const float fit = fullSizeDistance > 0.0f ? std::clamp(cameraDistance / fullSizeDistance, 0.0f, 1.0f) : 1.0f;
    const float span = std::max(hideFar - hideNear, 1e-3f);
    const float t = std::clamp((ahead - hideNear) / span, 0.0f, 1.0f);
    return fit * t * t * (3.0f - 2.0f * t);
}

void GateLabelFit::Scan() {
    std::erase_if(labels, [](const Entry& e) { return !e.object; });
    if (labels.capacity() == 0) labels.reserve(32);
    // A walk over the active objects (the templates and what rests inactive are passed over
    // unread) rather than a list of every canvas: the scan runs during play.
    for (GameObject* o : GetScene().ActiveObjects()) {
        if (o->Name() != "label") continue;
        // A gate's label is a world-space canvas with a plate behind its words.
        const Canvas* canvas = o->GetFamilyComponent<Canvas>();
        if (!canvas || canvas->renderMode != CanvasRenderMode::WorldSpace || !o->FindChild("label plate")) continue;
        const bool known = std::any_of(labels.begin(), labels.end(), [&](const Entry& e) { return e.object.Get() == o; });
        if (!known) labels.push_back({*o, o->GetTransform().LocalScale().x});
    }
}

void GateLabelFit::OnLateFrame() {
    // The labels come and go with the objects of a level, so a search is due only after the
    // scene's tree has changed: a walk of every object would cost a frame several times over.
    if (sinceScan-- <= 0) {
        const uint64_t shape = GetScene().HierarchyVersion();
        if (!scanned || shape != scannedShape) Scan();
        scanned = true;
        scannedShape = shape;
        sinceScan = scanInterval;
    }
    const Camera* camera = Camera::Main(GetScene());
    if (!camera) return;
    const glm::vec3 eye = camera->GetTransform().Position();
    const float runnerZ = GetTransform().Position().z;
    for (Entry& e : labels) {
        GameObject* o = e.object.Get();
        if (!o) continue;
        const glm::vec3 at = o->GetTransform().Position();
        const float share = Share(glm::distance(at, eye), at.z - runnerZ);
        const bool shown = share > 0.02f;
        if (o->ActiveSelf() != shown) o->SetActive(shown);
        if (shown) o->GetTransform().SetLocalScale(glm::vec3(e.scale * share));
    }
}

}  // namespace pindrow
