// Camera matrices and screen-space conversions.
#include "platform/render/camera.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/render_settings.h"

namespace pindrow {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Our objects look along +z with +x on the right; the GL view looks along −z with +x on the
    // right, so only z flips (a mirror: the world is drawn left-handed).
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(screenSize.x / screenSize.y) * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(screenSize.x / screenSize.y) * ViewMatrix());
    const glm::vec2 ndc = screen / screenSize * 2.0f - 1.0f;
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::NoteChange() {
    if (RenderSettings* settings = GetScene().GetSystem<RenderSettings>()) ++settings->cameras.changes;
}

Camera* Camera::Main(const Scene& scene) {
    // The cameras on active objects when the list was made, in scene order; tags and flags are
    // read afresh each call. Without render settings (bare test scenes) the scene is searched.
    RenderSettings* settings = scene.GetSystem<RenderSettings>();
    Camera* first = nullptr;
    auto consider = [&](Camera* c) {
        if (!c || !c->IsEnabled() || !c->GetObject().ActiveInHierarchy()) return false;
        if (c->GetObject().CompareTag("MainCamera")) return true;
        if (!first) first = c;
        return false;
    };
    if (!settings) {
        for (Camera* c : scene.FindObjectsOfType<Camera>()) {
            if (consider(c)) return c;
        }
        return first;
    }
    SceneComponentList<Camera>& list = settings->cameras;
    if (list.listed != list.changes) {
        list.items.clear();
        for (Camera* c : scene.FindObjectsOfType<Camera>()) list.items.emplace_back(c);
        list.listed = list.changes;
    }
    for (const Ref<Camera>& r : list.items) {
        if (consider(r.Get())) return r.Get();
    }
    return first;
}

}  // namespace pindrow
