// A runner with the eight placeholder character models, the character manager with its meter,
// the particle pool and a game manager, built in a scene the way the game's content builds it.
// Shared by the scene tests and the benchmark.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/character_manager.h"
#include "character/particle_pool.h"
#include "character/transformable_character.h"
#include "flow/game_manager.h"
#include "movement/camera_follow.h"
#include "platform/animation/character_animation.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_haptics_backend.h"

namespace pindrow::testing {

// Pickup layers: one per kind, in the order the models test them.
enum PickupLayer : int {
    kHairLayer = 8, kShortHairLayer, kLesbianHairLayer, kSkirtLayer, kJeansLayer, kMuscleLayer,
    kLoseMuscleLayer, kLevelEndLayer, kHighHeelsLayer, kSneakerLayer, kEggplantLayer, kPeachLayer,
};

inline const Color kPink{1.0f, 0.45f, 0.75f, 1.0f};
inline const Color kBlue{0.25f, 0.55f, 1.0f, 1.0f};
inline const Color kBlonde{1.0f, 0.85f, 0.35f, 1.0f};

struct ModelParts {
    TransformableCharacter* model = nullptr;
    Animator* animator = nullptr;
    MeshRenderer* hair = nullptr;
    GameObject* heel = nullptr;
    GameObject* sneaker = nullptr;
};

class CharacterRig {
public:
    using State = CharacterStats::CharacterState;

    explicit CharacterRig(Scene& scene) : scene(scene) {
        haptics = &scene.AddSystem<Haptics>(std::make_unique<RecordingHapticsBackend>());

        GameObject& gameObject = scene.CreateObject("game");
        game = &gameObject.AddComponent<GameManager>();

        // Effect templates live in the asset container; the pool copies them when it is created.
        GameObject& collectTemplate = scene.CreateTemplate("collect burst");
        // Long effects, so that "is playing" counts the plays of a test.
        collectTemplate.AddComponent<ParticleSystem>().duration = 1000.0f;
        GameObject& changeTemplate = scene.CreateTemplate("change pop");
        changeTemplate.AddComponent<ParticleSystem>().duration = 1000.0f;
        GameObject& poolObject = scene.CreateObject("particles");
        poolObject.SetActive(false);
        pool = &poolObject.AddComponent<ParticlePool>();
        pool->collect = collectTemplate.GetComponent<ParticleSystem>();
        pool->changeCharacter = changeTemplate.GetComponent<ParticleSystem>();
        poolObject.SetActive(true);

        runner = &scene.CreateObject("runner");
        GameObject& managerObject = scene.CreateObject("character manager");
        manager = &managerObject.AddComponent<CharacterManager>();
        manager->hairLayer = LayerMask::Of({kHairLayer});
        manager->shortHairLayer = LayerMask::Of({kShortHairLayer});
        manager->lesbianHairLayer = LayerMask::Of({kLesbianHairLayer});
        manager->skirtLayer = LayerMask::Of({kSkirtLayer});
        manager->jeansLayer = LayerMask::Of({kJeansLayer});
        manager->muscleLayer = LayerMask::Of({kMuscleLayer});
        manager->loseMuscleLayer = LayerMask::Of({kLoseMuscleLayer});
        manager->levelEndLayer = LayerMask::Of({kLevelEndLayer});
        manager->highHeelsLayer = LayerMask::Of({kHighHeelsLayer});
        manager->sneakerLayer = LayerMask::Of({kSneakerLayer});
        manager->eggplantLayer = LayerMask::Of({kEggplantLayer});
        manager->peachLayer = LayerMask::Of({kPeachLayer});

        for (int s = 0; s < 8; ++s) models[static_cast<std::size_t>(s)] = BuildModel(static_cast<State>(s));
        manager->currentCharacter = models[0].model;
        models[0].model->GetObject().SetActive(true);

        GameObject& cameraObject = scene.CreateObject("camera", runner);
        cameraObject.GetTransform().SetLocalPosition({0.0f, 12.0f, -14.0f});
        camera = &cameraObject.AddComponent<CameraFollow>();
        manager->cameraFollow = camera;

        holder = &scene.CreateObject("meter holder", runner);
        holder->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.25f});
        GameObject& barObject = scene.CreateObject("bar", holder);
        bar = &barObject.AddComponent<Image>();
        GameObject& textObject = scene.CreateObject("satisfaction", holder);
        text = &textObject.AddComponent<Text>();
        manager->fillBar = bar;
        manager->stateText = text;
        manager->_colors = {{0.9f, 0.2f, 0.2f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f},
                            {0.55f, 0.9f, 0.3f, 1.0f}, {0.2f, 0.8f, 0.35f, 1.0f}};
        manager->possibleStates = {"Ew", "Meh", "Okay", "Nice", "Great", "Perfect"};
        for (const ModelParts& m : models) manager->transformableCharacters.push_back(m.model);
    }

    // A look with its own hair material of colour `hair`.
    static CharacterStats Look(bool man, bool muscle, bool saya, HairType hairType, bool heels, Color hair) {
        CharacterStats s;
        s.man = man;
        s.muscle = muscle;
        s.saya = saya;
        s.hairType = hairType;
        s.heels = heels;
        s.hairColMat = std::make_shared<Material>();
        s.hairColMat->SetColor(Material::PropertyId("_BaseColor"), hair);
        CharacterStats::CheckStats(s);
        return s;
    }

    // What the level loader does at a preparation: the target by reference, the start by copy.
    void Prepare(const CharacterStats& start, const CharacterStats& target) {
        targetStats = std::make_shared<CharacterStats>(target);
        manager->targetStats = targetStats;
        manager->SetStartStats(start);
    }

    // A pickup of the given layer in a gate (its parent) on the track ahead, coloured `colour`.
    GameObject& Pickup(int layer, Color colour = kPink) {
        GameObject& gate = scene.CreateObject("gate");
        GameObject& pickup = scene.CreateObject("pickup", &gate);
        pickup.SetLayer(layer);
        pickup.AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>()).SharedMaterial()->SetColor(Material::PropertyId("_BaseColor"), colour);
        pickup.AddComponent<BoxCollider>().isTrigger = true;
        // Placed far ahead on the track, out of reach until touched.
        gate.GetTransform().SetPosition({0.0f, 0.0f, 1000.0f + 10.0f * static_cast<float>(pickups++)});
        return pickup;
    }

    // The pickup is moved onto the active model and one physics step runs: the contact arrives
    // as a real trigger entry, without a frame of the meter in between.
    void Touch(GameObject& pickup) {
        TransformableCharacter* active = manager->currentCharacter.Get();
        if (active) pickup.GetTransform().SetPosition(active->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
        PhysicsWorld::Of(scene).OnPhysicsStep(scene, scene.time.physicsStep);
    }

    ModelParts& Active() {
        for (ModelParts& m : models) {
            if (manager->currentCharacter.Refers(m.model)) return m;
        }
        return models[0];
    }
    ModelParts& Model(State s) { return models[static_cast<std::size_t>(s)]; }
    int ActiveModelCount() const {
        int n = 0;
        for (const ModelParts& m : models) n += m.model->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    // Copies of each effect playing now (each play starts a different copy, up to ten).
    int ChangePlays() const { return Plays(pool->changeCharacterPool); }
    int CollectPlays() const { return Plays(pool->collectPool); }
    int SoftImpacts() const {
        int n = 0;
        for (HapticPattern p : static_cast<RecordingHapticsBackend*>(haptics->Backend())->played) {
            n += p == HapticPattern::SoftImpact ? 1 : 0;
        }
        return n;
    }

    Scene& scene;
    Haptics* haptics = nullptr;
    GameManager* game = nullptr;
    ParticlePool* pool = nullptr;
    GameObject* runner = nullptr;
    CharacterManager* manager = nullptr;
    CameraFollow* camera = nullptr;
    GameObject* holder = nullptr;
    Image* bar = nullptr;
    Text* text = nullptr;
    std::array<ModelParts, 8> models;
    std::shared_ptr<CharacterStats> targetStats;

private:
    std::shared_ptr<const AnimatorController> controller = MakeCharacterController();
    int pickups = 0;
    static int Plays(const ParticlePool::Queue& q) {
        int n = 0;
        for (int i = 0; i < q.Count(); ++i) n += q.At(i)->IsPlaying() ? 1 : 0;
        return n;
    }

    ModelParts BuildModel(State state) {
        ModelParts parts;
        GameObject& object = scene.CreateObject("model " + std::to_string(static_cast<int>(state)), runner);
        object.SetActive(false);
        parts.animator = &object.AddComponent<Animator>(controller);
        GameObject& longHair = scene.CreateObject("long hair", &object);
        GameObject& shortHair = scene.CreateObject("short hair", &object);
        GameObject& lesbianHair = scene.CreateObject("undercut", &object);
        parts.hair = &longHair.AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
        parts.heel = &scene.CreateObject("heel", &object);
        parts.sneaker = &scene.CreateObject("sneaker", &object);
        object.AddComponent<BoxCollider>().size = {1.0f, 5.0f, 1.0f};
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        parts.model = &object.AddComponent<TransformableCharacter>();
        TransformableCharacter& m = *parts.model;
        m.animator = parts.animator;
        m.longHair = longHair;
        m.shortHair = shortHair;
        m.lesbianHair = lesbianHair;
        m.hairMesh = {parts.hair};
        m.highHeels = {parts.heel};
        m.sneaker = {parts.sneaker};
        m.startSpeed = 0.25f;
        m.state = state;
        m.OnValuesEdited();
        return parts;
    }
};

}  // namespace pindrow::testing
