// MenuFrontView: while the main menu shows, the scene is drawn from in front of the shown model,
// looking back at its face, with the sun turned round to light it from the front; when play
// starts the view swings back to the game camera over `swingSeconds`. Only the drawing sees it:
// the camera and the sun are put back at the end of every frame, so the game's logic, the chase
// camera and the in-play light never know. Nothing is changed while no model shows (a cannon
// stage hides it). Leans on the character manager, the main camera and the scene's sun.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "character/character_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/render/light.h"

namespace pindrow {

struct GameScene;

class MenuFrontView : public Behaviour<MenuFrontView> {
public:
    // The game camera (a child of the object the model walks under) and what decides the view.
    Ref<GameObject> camera;
    Ref<Light> sun;
    Ref<CharacterManager> characters;
    Ref<GameObject> menuPage;
    // The front camera in the runner's frame, from the model's feet: up and ahead of it, pitched
    // down by `pitchDegrees` and turned to face it.
    // The face then sits just below the menu's level caption, clear of it.
    glm::vec3 offset{0.0f, 4.6f, 11.0f};
    float pitchDegrees = 4.0f;
    // The key light on the menu comes from in front of the model, this many degrees to one side
    // and this high, low enough that the hair casts no shadow over the eyes.
    float keySideDegrees = 30.0f;
    float keyElevationDegrees = 32.0f;
    // How long the view takes to swing back to the game camera once play starts.
    float swingSeconds = 0.6f;

    // Adds the view to a new object, wired to the scene's camera, sun, characters and menu.
    static MenuFrontView& Add(Scene& scene, const GameScene& handles, GameObject& camera);

    // How far the drawn view is toward the front one: 1 on the menu, easing to 0 after it.
    float Weight() const { return weight; }

    void OnEnable() override;
    // Puts the camera and the sun back at once when the frame's restore will not run.
    void OnDisable() override;
    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

private:
    // True while the menu shows a model.
    bool Wanted() const;
    // Puts the camera and the sun back once the frame is drawn.
    Routine RestoreAfterDrawing();
    void Restore();

    float weight = 0.0f;
    bool restorePending = false;
    glm::vec3 cameraPosition{0.0f};
    glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat sunRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace pindrow
