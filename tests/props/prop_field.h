// PropField: a level's worth of moving props on one headless scene, as the allocation test and
// the benchmark play it: a ground, 20 movers sliding across, 2 chains of 12 parts on swinging
// anchors, 2 sweeping water jets, a rising barrier, vanishing pickups, a burst on finger lift,
// and the ragdoll of a man's model, dropped by a fail. Step() moves the anchors and the jets,
// then runs one frame.
#pragma once

#include <array>
#include <cmath>
#include <memory>

#include "content/models/character_models.h"
#include "content/models/ragdoll_template.h"
#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "props/prop_kit.h"
#include "props/ragdoll_activator.h"
#include "props/snake_parts.h"
#include "props/water_beam.h"

namespace pindrow::testing {

class PropField {
public:
    static constexpr int kMovers = 20;
    static constexpr int kChains = 2;
    static constexpr int kJets = 2;

    explicit PropField(Scene& scene) : scene(scene) {
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        scene.layers.SetName(7, "Player");
        PhysicsWorld::Of(scene);
        GameObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 100.0f});
        ground.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 220.0f};

        for (int i = 0; i < kMovers; ++i) {
            MoverParams mover;
            const float z = 10.0f * static_cast<float>(i);
            mover.left = {-4.0f, 1.0f, z};
            mover.right = {4.0f, 1.0f, z};
            mover.moveSpeed = 0.3f + 0.02f * static_cast<float>(i);
            mover.randomStart = true;
            mover.stopLayer = LayerMask::Of({7});
            BuildMover(scene, mover);
        }
        for (int i = 0; i < kChains; ++i) {
            ChainParams chain;
            chain.first = {i == 0 ? -3.0f : 3.0f, 6.0f, 30.0f + 40.0f * static_cast<float>(i)};
            chain.target = chain.first + glm::vec3(0.0f, -5.0f, 2.0f);
            chain.parts = 12;
            chains[static_cast<std::size_t>(i)] = BuildChain(scene, chain).GetComponent<SnakeParts>();
        }
        for (int i = 0; i < kJets; ++i) {
            WaterBeamParams jet;
            jet.position = {-6.0f, 1.0f, 55.0f + 60.0f * static_cast<float>(i)};
            jet.forward = {1.0f, 0.0f, 0.0f};
            jet.maxLength = 12.0f;
            jets[static_cast<std::size_t>(i)] = BuildWaterBeam(scene, jet).GetComponent<WaterBeam>();
        }
        RiserParams riser;
        riser.position = {0.0f, 0.0f, 150.0f};
        riser.startActive = true;
        BuildRiser(scene, riser);
        for (int i = 0; i < 5; ++i) {
            VanishingPickupParams pickup;
            pickup.position = {0.0f, 1.0f, 160.0f + 3.0f * static_cast<float>(i)};
            pickup.collisionLayer = LayerMask::Of({7});
            BuildVanishingPickup(scene, pickup);
        }
        BuildBurstOnLift(scene, {});

        model = &BuildCharacterModel(scene, CharacterStats::CharacterState::ManNoMuscle, nullptr);
        model->GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
        GameObject& figure = BuildRagdollTemplate(scene, *model);
        activator = &scene.CreateObject("RagdollActivator").AddComponent<RagdollActivator>();
        activator->Ragdoll = figure;
        activator->sittingCharacter = *model;
        for (const Ref<GameObject>& bone : RagdollSourceBones(*model)) activator->normalBones.push_back(bone);
    }

    // Hides the character and drops its ragdoll, as a fail does.
    void Fail() { GameManager::OnLevelFail.Raise(); }

    // Swings the chain anchors and sweeps the jets, then runs one frame of `seconds`.
    void Step(float seconds = 1.0f / 60.0f) {
        const float t = static_cast<float>(scene.time.sinceStart);
        for (SnakeParts* chain : chains) {
            Transform& anchor = chain->firstPart->GetTransform();
            const glm::vec3 p = anchor.Position();
            anchor.SetPosition({p.x + 0.05f * std::sin(3.0f * t), p.y, p.z});
        }
        for (WaterBeam* jet : jets) jet->GetTransform().SetEulerAngles({0.0f, 90.0f + 35.0f * std::sin(1.3f * t), 0.0f});
        scene.Tick(seconds);
    }

    Scene& scene;
    ScriptedInputSource* input = nullptr;
    std::array<SnakeParts*, kChains> chains{};
    std::array<WaterBeam*, kJets> jets{};
    GameObject* model = nullptr;
    RagdollActivator* activator = nullptr;
};

}  // namespace pindrow::testing
