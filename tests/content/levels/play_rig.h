// PlayRig: a headless game scene as the game's content assembles it, reduced to what a level run
// needs: the game manager and player, the level loader filled from the catalogue through the
// template builder, a runner with the path follower and eight placeholder models on the Player
// layer, the character manager with its meter, physics and render settings. A scripted steering
// component can move the active model sideways in the runner's frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/levels/catalogue.h"
#include "content/levels/level_layers.h"
#include "content/levels/level_template_builder.h"
#include "flow/game_manager.h"
#include "movement/interpolation.h"
#include "platform/animation/animator.h"
#include "platform/animation/character_animation.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/levels/level_prefabs.h"
#include "progress/player.h"

namespace pindrow::testing {

// Records how the level ended.
class VerdictRecorder : public Behaviour<VerdictRecorder> {
public:
    // The events are reached through the class and call back on this object's address, so the pair
    // of handlers is tied to the enabled state: added here, removed in OnDisable, and no event
    // reaches a disabled recorder.
    void OnEnable() override {
        GameManager::OnLevelWin.Subscribe<&VerdictRecorder::Win>(this);
        GameManager::OnLevelFail.Subscribe<&VerdictRecorder::Fail>(this);
    }
    void OnDisable() override {
        GameManager::OnLevelWin.Unsubscribe<&VerdictRecorder::Win>(this);
        GameManager::OnLevelFail.Unsubscribe<&VerdictRecorder::Fail>(this);
    }
    void Win() { verdict = "won"; }
    void Fail() { verdict = "lost"; }
    // Empty until the level ends, so a test can tell a run still going from a finished one; a
    // later event overwrites an earlier one.
    std::string verdict;
};

// Construction wires everything but leaves the loader asleep; Install must follow to supply levels
// and wake it. The rig keeps a reference to the scene and plain pointers to objects made in it, so
// the scene has to outlive the rig, and the rig deletes none of them.
class PlayRig {
public:
    explicit PlayRig(Scene& scene, float walkSpeed = 10.0f) : scene(scene) {
        LevelLayers::NameLayers(scene.layers);
        PhysicsWorld::Of(scene);
        render = &scene.AddSystem<RenderSettings>();

        GameObject& gameObject = scene.CreateObject("game");
        // The object stays inactive while its component is added and given the player, so the
        // manager is first activated with that reference already set.
        gameObject.SetActive(false);
        game = &gameObject.AddComponent<GameManager>();
        player = &scene.CreateObject("player").AddComponent<Player>();
        game->player = *player;
        gameObject.SetActive(true);
        verdict = &scene.CreateObject("verdict").AddComponent<VerdictRecorder>();

        runner = &scene.CreateObject("runner");
        follower = &runner->AddComponent<Interpolation>();
        follower->speed = walkSpeed;
        follower->rotationSpeed = 8.0f;

        GameObject& managerObject = scene.CreateObject("character manager");
        manager = &managerObject.AddComponent<CharacterManager>();
        LevelLayers::SetPickupMasks(*manager);
        // BuildModel uses the runner and manager members, so both must be assigned before this
        // loop. Counting up from 0 also makes each index in models equal to the model's state
        // value.
        for (int s = 0; s < 8; ++s) BuildModel(static_cast<CharacterStats::CharacterState>(s));
        manager->currentCharacter = models[0];
        // BuildModel leaves each model inactive; waking just the one the manager holds as current
        // starts the run with a single model shown.
        models[0]->GetObject().SetActive(true);
        // A child of the runner, like the models, so the meter travels along the track with them.
        GameObject& holder = scene.CreateObject("meter holder", runner);
        manager->fillBar = scene.CreateObject("bar", &holder).AddComponent<Image>();
        manager->stateText = scene.CreateObject("satisfaction", &holder).AddComponent<Text>();
        manager->_colors = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.35f, 1.0f}};
        manager->possibleStates = {"Ew", "Meh", "Okay", "Nice", "Great", "Perfect"};

        GameObject& loaderObject = scene.CreateObject("levels");
        // Stays inactive past the end of the constructor, because the loader has no levels yet;
        // Install wakes it once the builder has filled it.
        loaderObject.SetActive(false);
        loader = &loaderObject.AddComponent<LevelPrefabs>();
        loader->player = *player;
        loader->characterManager = *manager;
        loader->interpolation = *follower;
        loader->targetImage = scene.CreateObject("target picture").AddComponent<Image>();
        builder = std::make_unique<LevelTemplateBuilder>(scene);
    }

    // Fills the loader and lets the first frame show the main menu, which prepares the level.
    void Install(const Catalogue& catalogue) {
        // Filling comes before activation, so the loader never wakes without its catalogue. The
        // single tick then runs one frame of a sixtieth of a second.
        builder->Install(catalogue, *loader);
        loader->GetObject().SetActive(true);
        scene.Tick(1.0f / 60.0f);
    }

    // Looks the model up through the manager on each call, so call it again after a
    // transformation: a reference kept from before still names the earlier model.
    TransformableCharacter& Active() { return *manager->currentCharacter; }

    Scene& scene;
    RenderSettings* render = nullptr;
    GameManager* game = nullptr;
    Player* player = nullptr;
    VerdictRecorder* verdict = nullptr;
    GameObject* runner = nullptr;
    Interpolation* follower = nullptr;
    CharacterManager* manager = nullptr;
    LevelPrefabs* loader = nullptr;
    std::unique_ptr<LevelTemplateBuilder> builder;
    // In state order, the same order as the manager's own list, since BuildModel appends to both
    // together.
    std::vector<TransformableCharacter*> models;

private:
    void BuildModel(CharacterStats::CharacterState state) {
        GameObject& object = scene.CreateObject("model " + std::to_string(static_cast<int>(state)), runner);
        // Inactive before any component is added, so nothing on the model runs while its
        // references are still being filled in.
        object.SetActive(false);
        object.SetLayer(LevelLayers::kPlayer);
        Animator& animator = object.AddComponent<Animator>(controller);
        GameObject& longHair = scene.CreateObject("long hair", &object);
        GameObject& shortHair = scene.CreateObject("short hair", &object);
        GameObject& undercut = scene.CreateObject("undercut", &object);
        MeshRenderer& hair = longHair.AddComponent<MeshRenderer>();
        GameObject& heel = scene.CreateObject("heel", &object);
        GameObject& sneaker = scene.CreateObject("sneaker", &object);
        BoxCollider& body = object.AddComponent<BoxCollider>();
        // Five units tall and centred 2.5 up, the box spans heights 0 to 5, which puts the model's
        // origin at its feet; sideways it reaches 0.5 each way.
        body.size = {1.0f, 5.0f, 1.0f};
        body.center = {0.0f, 2.5f, 0.0f};
        Rigidbody& rb = object.AddComponent<Rigidbody>();
        // Kinematic and without gravity, the body is placed by its transform under the runner;
        // forces would otherwise pull it off the path the follower sets.
        rb.isKinematic = true;
        rb.useGravity = false;
        TransformableCharacter& m = object.AddComponent<TransformableCharacter>();
        m.animator = animator;
        m.longHair = longHair;
        m.shortHair = shortHair;
        m.lesbianHair = undercut;
        m.hairMesh = {Ref<MeshRenderer>(hair)};
        m.highHeels = {Ref<GameObject>(heel)};
        m.sneaker = {Ref<GameObject>(sneaker)};
        m.startSpeed = 0.25f;
        m.state = state;
        // Comes after the state and the references are assigned, so that it works on the finished
        // values and not on defaults.
        m.OnValuesEdited();
        models.push_back(&m);
        manager->transformableCharacters.emplace_back(m);
    }

    // Shared by the animators of all eight models. As a member initializer it is set before the
    // constructor body runs, so BuildModel can use it although it is declared last.
    std::shared_ptr<const AnimatorController> controller = MakeCharacterController();
};

}  // namespace pindrow::testing
