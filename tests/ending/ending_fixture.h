// EndingTest: a headless scene with a physics world, a game manager with a player and the labels
// the payouts write, a "Player" layer and one physics step per frame, plus builders for the
// run-out's step and diamond templates as level content would make them.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ending/level_ending.h"
#include "ending/level_ending_multipl.h"
#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "progress/player.h"
#include "scene_fixture.h"

namespace pindrow::testing {

// Counts the collision entries its object hears (copied along with the step template).
class CollisionCounter : public Behaviour<CollisionCounter> {
public:
    void OnCollisionEntry(const Collision& collision) override {
        (void)collision;
        ++heard;
    }
    int heard = 0;
};

class EndingTest : public SceneTest {
public:
    static constexpr int kPlayerLayer = 8;
    static constexpr int kOtherLayer = 9;
    static constexpr float kStep = 0.02f;

protected:
    EndingTest() {
        scene.layers.SetName(kPlayerLayer, "Player");
        PhysicsWorld::Of(scene);
    }

    // Runs frames of exactly one physics step each.
    void Steps(int steps) { Frames(steps, kStep); }

    // The game manager with a player (no preferences store: nothing reaches the disk), after its
    // first frame: the main menu is up and the game is over until StartGame.
    GameManager& BuildManager() {
        GameObject& o = scene.CreateObject("GameManager");
        o.SetActive(false);
        GameManager& m = o.AddComponent<GameManager>();
        player = &scene.CreateObject("Player").AddComponent<Player>();
        m.player = *player;
        m.levelEndingCoins = scene.CreateObject("levelEndingCoins").AddComponent<Text>();
        m.coinsText = scene.CreateObject("coinsText").AddComponent<Text>();
        o.SetActive(true);
        manager = &m;
        Frames(1);
        return m;
    }

    // A step template as content builds it: a box body (floating: no gravity) on the root with
    // its mesh, a label child and an inactive confetti child; inactive, so copies are set up
    // before their hooks run.
    LevelEndingMultipl& StepTemplate() {
        GameObject& root = scene.CreateTemplate("Step");
        root.SetActive(false);
        root.AddComponent<BoxCollider>();
        Rigidbody& rb = root.AddComponent<Rigidbody>();
        rb.useGravity = false;
        root.AddComponent<MeshRenderer>(MeshBuilder::Box(), std::make_shared<Material>("step"));
        root.AddComponent<CollisionCounter>();
        GameObject& label = scene.CreateObject("Label", &root);
        GameObject& confetti = scene.CreateObject("Confetti", &root);
        confetti.SetActive(false);
        LevelEndingMultipl& step = root.AddComponent<LevelEndingMultipl>();
        step.text = label.AddComponent<Text>();
        step.rb = rb;
        step.lvlEndConfetti = confetti;
        step.playerLayer = LayerMask::Of({kPlayerLayer});
        return step;
    }

    GameObject& DiamondTemplate() {
        GameObject& gem = scene.CreateTemplate("Diamond");
        BoxCollider& c = gem.AddComponent<BoxCollider>();
        c.isTrigger = true;
        return gem;
    }

    // An inactive builder with the templates, four colours and the given tuning; activate it
    // (or call SpawnLevelEnding) to build.
    LevelEnding& Builder(float minDz, float maxDz, float maxZ) {
        GameObject& o = scene.CreateObject("RunOut");
        o.SetActive(false);
        LevelEnding& e = o.AddComponent<LevelEnding>();
        e.levelEndingMultipl = StepTemplate();
        e.diamond = DiamondTemplate();
        e.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        e.minDz = minDz;
        e.maxDz = maxDz;
        e.maxZ = maxZ;
        return e;
    }

    // A dynamic ball on `layer`, falling under gravity from `position`.
    Rigidbody& Ball(const std::string& name, glm::vec3 position, int layer) {
        GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        return o.AddComponent<Rigidbody>();
    }

    Player* player = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace pindrow::testing
