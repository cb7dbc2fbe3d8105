// PropsTest: a headless scene with a physics world and a scripted input source, stepped one
// physics step (0.02 s) per frame unless told otherwise, and small object builders for the props.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "scene_fixture.h"

namespace pindrow::testing {

class PropsTest : public SceneTest {
protected:
    PropsTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        scene.layers.SetName(7, "Player");
    }

    static constexpr float kStep = 0.02f;
    // Runs `frames` frames of exactly one physics step each.
    void Steps(int frames) { Frames(frames, kStep); }

    GameObject& Object(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        return o;
    }
    // A box collider on `layer`; with `dynamic` a gravity-free dynamic body, else a kinematic one.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer, bool dynamic) {
        GameObject& o = Object(name, position);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().size = size;
        Rigidbody& body = o.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.isKinematic = !dynamic;
        return o;
    }

    PhysicsWorld& world = PhysicsWorld::Of(scene);
    ScriptedInputSource* input = nullptr;
};

}  // namespace pindrow::testing
