// MenuFrontView: the menu's view of the model's face, laid over the game camera for drawing only.
#include "content/scene/menu_front_view.h"

#include <algorithm>

#include "character/transformable_character.h"
#include "content/scene/game_scene.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace pindrow {

MenuFrontView& MenuFrontView::Add(Scene& scene, const GameScene& handles, GameObject& camera) {
    MenuFrontView& view = scene.CreateObject("Menu front view").AddComponent<MenuFrontView>();
    view.camera = camera;
    if (Light* light = Light::Sun(scene)) view.sun = *light;
    view.characters = handles.characters;
    view.menuPage = handles.mainMenuPage;
    return view;
}

void MenuFrontView::OnEnable() {
    restorePending = false;
    StartRoutine(RestoreAfterDrawing());
}

bool MenuFrontView::Wanted() const {
    const GameObject* page = menuPage.Get();
    const CharacterManager* manager = characters.Get();
    const TransformableCharacter* model = manager ? manager->currentCharacter.Get() : nullptr;
    return page && page->ActiveInHierarchy() && model && model->GetObject().ActiveInHierarchy();
}

void MenuFrontView::OnLateFrame() {
    GameObject* eye = camera.Get();
    const CharacterManager* manager = characters.Get();
    const TransformableCharacter* model = manager ? manager->currentCharacter.Get() : nullptr;
    if (Wanted()) {
        weight = 1.0f;
    } else {
        weight = swingSeconds > 0.0f ? std::max(0.0f, weight - Time().frameTime / swingSeconds) : 0.0f;
    }
    if (weight <= 0.0f || !eye || !model) return;

    // The game camera's pose as the game left it this frame, put back once the frame is drawn.
    Transform& view = eye->GetTransform();
    cameraPosition = view.LocalPosition();
    cameraRotation = view.LocalRotation();
    const glm::vec3 playPosition = view.Position();
    const glm::quat playRotation = view.Rotation();

    // In front of the model in the heading of the object both walk under, looking back at it.
    const GameObject* walker = eye->Parent();
    const glm::quat heading = walker ? walker->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 frontPosition = model->GetObject().GetTransform().Position() + heading * offset;
    const glm::quat frontRotation = heading * EulerToQuat({pitchDegrees, 180.0f, 0.0f});
    // Eased at both ends, so the swing starts and lands softly.
    const float w = weight * weight * (3.0f - 2.0f * weight);
    view.SetPositionAndRotation(glm::mix(playPosition, frontPosition, w), glm::slerp(playRotation, frontRotation, w));

    if (Light* light = sun.Get()) {
        Transform& t = light->GetTransform();
        sunRotation = t.LocalRotation();
        // From in front of the model, a little to one side, travelling down toward it.
        const glm::quat turn = glm::angleAxis(glm::radians(keySideDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::angleAxis(glm::radians(-keyElevationDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
        const glm::vec3 key = heading * (turn * glm::vec3(0.0f, 0.0f, -1.0f));
        t.SetRotation(glm::slerp(t.Rotation(), LookRotation(key), w));
    }
    restorePending = true;
}

void MenuFrontView::OnDisable() { Restore(); }

Routine MenuFrontView::RestoreAfterDrawing() {
    while (true) {
        co_await EndOfFrame{};
        Restore();
    }
}

void MenuFrontView::Restore() {
    if (!restorePending) return;
    restorePending = false;
    if (GameObject* eye = camera.Get()) eye->GetTransform().SetLocalPositionAndRotation(cameraPosition, cameraRotation);
    if (Light* light = sun.Get()) light->GetTransform().SetLocalRotation(sunRotation);
}

void MenuFrontView::VisitRefs(RefVisitor& visitor) {
    visitor(camera);
    visitor(sun);
    visitor(characters);
    visitor(menuPage);
}

}  // namespace pindrow
