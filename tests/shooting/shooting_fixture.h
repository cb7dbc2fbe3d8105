// ShootingTest: a headless scene with real physics and scripted input, a game manager with a
// player, and a cannon as a level would carry it: the cannon object with its swell mesh, an
// inactive ball template at the muzzle (a sphere body on the ball layer with a Rotate and a
// child), the aim marker ahead, and a border volume across the line of fire. Caught balls (on
// layer 0) do not collide with flying ones, as in the cannon stage.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "progress/player.h"
#include "props/rotate.h"
#include "scene_fixture.h"
#include "shooting/border.h"
#include "shooting/shooting.h"

namespace pindrow::testing {

// Scaled times at which a class-wide event was heard.
struct EventLog {
    explicit EventLog(Scene& scene) : scene(&scene) {}
    void Heard() { times.push_back(scene->time.sinceStart); }
    Scene* scene;
    std::vector<double> times;
};

class ShootingTest : public SceneTest {
public:
    static constexpr int kBallLayer = 10;
    static constexpr int kNetLayer = 11;
    static constexpr glm::vec3 kMuzzle{0.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 kAim{0.0f, 1.0f, 8.0f};

protected:
    ShootingTest() : shots(scene), prepares(scene), nexts(scene) {
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        // Caught balls move to layer 0; they must not stand in the way of the next ones.
        PhysicsWorld::Of(scene).SetLayerCollision(kBallLayer, 0, false);
        Shooting::OnShot.Subscribe<&EventLog::Heard>(&shots);
        Border::OnPrepareNextShot.Subscribe<&EventLog::Heard>(&prepares);
        Border::OnNextShot.Subscribe<&EventLog::Heard>(&nexts);
    }
    ~ShootingTest() override {
        Shooting::OnShot.Clear();
        Border::OnPrepareNextShot.Clear();
        Border::OnNextShot.Clear();
    }

    // The manager (no preferences store) with the player, then the border and the cannon; after
    // one frame everything has started and the game is over until StartGame.
    void Build(int32_t amountOfShots = 3, int32_t dots = 4) {
        GameObject& o = scene.CreateObject("GameManager");
        o.SetActive(false);
        manager = &o.AddComponent<GameManager>();
        player = &scene.CreateObject("Player").AddComponent<Player>();
        manager->player = *player;
        o.SetActive(true);
        player->amountOfShots = amountOfShots;

        GameObject& net = scene.CreateObject("Border");
        net.SetLayer(kNetLayer);
        net.GetTransform().SetPosition({0, 0, 16});
        BoxCollider& volume = net.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = {40, 40, 4};
        border = &net.AddComponent<Border>();
        border->objectLayer = LayerMask::Of({kBallLayer});

        GameObject& c = scene.CreateObject("Cannon");
        c.SetActive(false);
        cannonMesh = &c.AddComponent<SkinnedMeshRenderer>(SwellingBox(), std::make_shared<Material>("cannon"));
        GameObject& ball = scene.CreateObject("Ball", &c);
        ball.SetActive(false);
        ball.SetLayer(kBallLayer);
        ball.GetTransform().SetLocalPosition(kMuzzle);
        ball.AddComponent<SphereCollider>().radius = 0.25f;
        ball.AddComponent<Rigidbody>();
        Rotate& spin = ball.AddComponent<Rotate>();
        spin.directionVector = {360, 0, 0};
        scene.CreateObject("BallMesh", &ball).GetTransform().SetLocalEulerAngles({0, 0, 30});
        GameObject& aim = scene.CreateObject("Aim", &c);
        aim.GetTransform().SetLocalPosition(kAim);
        aim.GetTransform().SetLocalScale(glm::vec3(0.5f));

        cannon = &c.AddComponent<Shooting>();
        cannon->border = *border;
        cannon->shootForce = 2.0f;
        cannon->shootPrefab = *ball.GetComponent<Rigidbody>();
        cannon->poolSize = 5;
        cannon->dottedAimLineSize = dots;
        cannon->aimPoint = aim;
        cannon->moveDamping = 0.5f;
        cannon->player = *player;
        cannon->cannonMesh = *cannonMesh;
        c.SetActive(true);
        Frames(1);
    }

    // A box with one blend shape that swells it.
    static std::shared_ptr<Mesh> SwellingBox() {
        auto mesh = MeshBuilder::Box({1, 1, 2});
        std::vector<glm::vec3> deltas;
        for (const glm::vec3& v : mesh->Vertices()) deltas.push_back(v * 0.2f);
        mesh->AddBlendShapeFrame("Swell", 100.0f, std::move(deltas));
        return mesh;
    }

    // Press in the next frame and release in the one after (a tap).
    void Tap() { input->Tap({270, 480}); }
    // Press, `frames` moves of `dx` pixels each, then lift.
    void Drag(float dx, int frames, bool release = true) {
        input->Drag({270, 480}, {270 + dx * static_cast<float>(frames), 480}, frames, 0, 0, release);
    }
    // Frames until `done` or `limit` seconds have passed; false on the limit.
    template <class Done>
    bool RunUntil(Done done, float limit) {
        const double end = scene.time.sinceStart + limit;
        while (!done()) {
            if (scene.time.sinceStart > end) return false;
            Frames(1);
        }
        return true;
    }
    bool AimShown() const { return cannon->aimPoint->ActiveSelf(); }
    float Yaw() const { return cannon->GetTransform().LocalEulerAngles().y; }

    ScriptedInputSource* input = nullptr;
    GameManager* manager = nullptr;
    Player* player = nullptr;
    Border* border = nullptr;
    Shooting* cannon = nullptr;
    SkinnedMeshRenderer* cannonMesh = nullptr;
    EventLog shots, prepares, nexts;
};

}  // namespace pindrow::testing
