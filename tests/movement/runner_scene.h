// The runner's arrangement on a headless scene, shared by the allocation test and the benchmark:
// a follower on a long straight track, a steered model on the ground below it, a following camera.
#pragma once

#include <memory>

#include "flow/game_manager.h"
#include "movement/camera_follow.h"
#include "movement/interpolation.h"
#include "movement/rigidbody_character.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow::testing {

struct RunnerScene {
    RunnerScene() {
        scene.log.SetMinimumLevel(LogLevel::Error);
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        PhysicsWorld::Of(scene);
        manager = &scene.CreateObject("game manager").AddComponent<GameManager>();

        GameObject& ground = scene.CreateObject("ground");
        ground.SetLayer(8);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};

        GameObject& root = scene.CreateObject("runner");
        follower = &root.AddComponent<Interpolation>();
        follower->speed = 6.0f;
        follower->rotationSpeed = 3.0f;
        GameObject& far = scene.CreateObject("far waypoint");
        far.GetTransform().SetPosition({0, 0, 1.0e6f});
        follower->waypoints.emplace_back(far);

        model = &scene.CreateObject("model", &root);
        scene.CreateObject("ground checker", model).GetTransform().SetLocalPosition({0, 0.1f, 0});
        model->AddComponent<Rigidbody>().freezeRotation = true;
        model->AddComponent<CapsuleCollider>().center = {0, 1, 0};
        steering = &RigidbodyCharacter::AddTo(*model);
        steering->Ground = LayerMask::Of({8});
        steering->maxRot = 8.0f;
        steering->rotationSpeed = 600.0f;

        GameObject& cameraObject = scene.CreateObject("camera", &root);
        cameraObject.GetTransform().SetLocalPosition({0, 6, -8});
        camera = &cameraObject.AddComponent<CameraFollow>();
        camera->followCharacter = model;
        camera->lerpSpeed = 5.0f;

        scene.Tick(1.0f / 60.0f);  // everything starts; the main menu prepares the level
        manager->StartGame();
        input->KeyDown(Key::D);  // steer right and stay held
        scene.Tick(1.0f / 60.0f);
    }

    // One frame of the runner's own movement work, in frame order: the follower, the steering,
    // the camera, then the steering's late clamp.
    void MovementFrame() {
        follower->OnFrame();
        steering->OnFrame();
        camera->OnFrame();
        steering->OnLateFrame();
    }

    Scene scene{7};
    ScriptedInputSource* input = nullptr;
    GameManager* manager = nullptr;
    Interpolation* follower = nullptr;
    GameObject* model = nullptr;
    RigidbodyCharacter* steering = nullptr;
    CameraFollow* camera = nullptr;
};

}  // namespace pindrow::testing
