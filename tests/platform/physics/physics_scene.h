// Helpers for the physics tests: a scene fixture stepping one physics step per frame, object
// builders, and a component that records every contact hook it hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/controller_hit.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "scene_fixture.h"

namespace pindrow::testing {

// Records contact hooks in the order heard; optional actions run inside the hooks.
class ContactRecorder : public Behaviour<ContactRecorder> {
public:
    struct Heard {
        std::string kind;   // "trigger", "collision" or "hit"
        std::string other;  // the other object's name
    };
    std::vector<Heard> heard;
    std::vector<Collision> collisions;
    std::vector<ControllerHit> hits;
    std::function<void(Collider&)> onTrigger;

    void OnTriggerEntry(Collider& other) override {
        heard.push_back({"trigger", other.GetObject().Name()});
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEntry(const Collision& c) override {
        heard.push_back({"collision", c.Object().Name()});
        collisions.push_back(c);
    }
    void OnControllerHit(const ControllerHit& h) override {
        heard.push_back({"hit", h.Object().Name()});
        hits.push_back(h);
    }
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Heard& h : heard) n += h.kind == kind ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public SceneTest {
protected:
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    static constexpr float kStep = 0.02f;

    // Runs `steps` frames of exactly one physics step each.
    void Steps(int steps) { Frames(steps, kStep); }

    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    GameObject& Ball(const std::string& name, glm::vec3 position, float radius, bool trigger = false) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return o;
    }
    Rigidbody& Body(GameObject& o, float mass = 1.0f) {
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }
    ContactRecorder& Recorder(GameObject& o) { return o.AddComponent<ContactRecorder>(); }
};

}  // namespace pindrow::testing
