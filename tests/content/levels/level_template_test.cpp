// The template builder: the tree a level file turns into, the catalogue entry around it, and what
// a copy of the template does when it lands in the scene (run-out built, references remapped).
#include <algorithm>
#include <map>
#include <optional>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "character/choice_portal.h"
#include "content/levels/choice_gate_trigger.h"
#include "content/levels/hover.h"
#include "content/levels/level_layers.h"
#include "content/levels/level_template_builder.h"
#include "content/levels/pieces/piece_registry.h"
#include "content/levels/pieces/sky_piece.h"
#include "ending/coin.h"
#include "ending/level_ending.h"
#include "ending/level_ending_multipl.h"
#include "ending/level_fail_trigger.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/render/sky_gradient.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "props/rotate.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Checks LevelTemplateBuilder against one small level, this JSON, which the fixture parses afresh
// for every test. BuildTemplate yields an inactive tree under scene.Assets(), and layout is
// checked there by path. Behaviour that starts on waking, such as the run-out's steps and the sky
// look, is checked on a scene.Copy of that tree, while BuildEntry and Install are tested for the
// data around it. Positions, counts and colours in the tests are worked out from the values here,
// so a change to the JSON has to be carried into them.
constexpr const char* kLevel = R"({
  "schema": 1, "name": "Builder",
  "sky": {"top": [0.3, 0.5, 0.9], "middle": [0.6, 0.7, 1], "bottom": [1, 1, 1]},
  "fog": {"color": [0.8, 0.7, 0.6, 1], "start": 20, "end": 150},
  "startLook": {"man": false, "hairType": "ShortHair", "muscle": true, "saya": true, "heels": false, "hairColor": "black"},
  "targetLook": {"man": true, "hairType": "LesbianHair", "muscle": false, "saya": false, "heels": true, "hairColor": "pink"},
  "track": {"waypoints": [[0, 0], [0, 100], [30, 130], [30, 260]]},
  "gates": [{"at": 40, "choice": true, "pickups": [{"kind": "hair", "color": "blue"}, {"kind": "skirt"}, {"kind": "peach"}]},
            {"at": 70, "pickups": [{"kind": "jeans"}, {"kind": "sneaker"}]}],
  "muscleRows": [{"at": 50, "x": 2.5, "count": 3}],
  "coins": [{"at": 10, "x": -1, "count": 4}],
  "obstacles": [{"at": 85, "x": -3, "width": 3}],
  "levelEnd": {"at": 255},
  "goal": {"at": 140},
  "runOut": {"at": 145, "minDz": 10, "maxDz": 10, "maxZ": 60, "colors": [[1, 0, 0], [0, 1, 0], [0, 0, 1]]}
})";

// Gives each test its own scene, parsed level and builder, so a test may change the builder or
// copy the level without touching the others.
class LevelTemplateTest : public SceneTest {
protected:
    // Layers are named and the physics world is set up before the builder exists, so everything a
    // test builds finds both in place.
    LevelTemplateTest() {
        LevelLayers::NameLayers(scene.layers);
        PhysicsWorld::Of(scene);
        LevelFaults faults;
        level = *ParseLevelFile(kLevel, "levels/builder.json", faults);
        builder = std::make_unique<LevelTemplateBuilder>(scene);
    }
    // Paths are slash separated and relative to root. The object has to exist, because the result
    // is dereferenced after the check has reported the path; optional objects are looked up with
    // FindChild instead.
    GameObject& Find(GameObject& root, const std::string& path) {
        GameObject* o = root.FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    LevelFile level;
    std::unique_ptr<LevelTemplateBuilder> builder;
};

// Reads the template itself and never copies it, so what is found here is what the builder put
// there, before any component has woken.
TEST_F(LevelTemplateTest, TemplateHoldsTheTrackAndEveryPieceInactive) {
    Waypoints& w = builder->BuildTemplate(level);
    GameObject& root = w.GetObject();
    EXPECT_EQ(root.Parent(), &scene.Assets());
    EXPECT_FALSE(root.ActiveInHierarchy());
    ASSERT_EQ(w.waypoints.size(), 4u);
    // Waypoints in the file are ground pairs: [30, 130] becomes x 30, height 0, z 130.
    EXPECT_EQ(w.waypoints[2]->GetTransform().Position(), glm::vec3(30, 0, 130));

    GameObject& gate = Find(root, "pieces/gate 0");
    // The first segment runs straight along z from the origin, so a distance of 40 is simply z =
    // 40.
    EXPECT_EQ(gate.GetTransform().Position(), glm::vec3(0, 0, 40));
    GameObject& group = Find(gate, "pickups");
    ASSERT_EQ(group.ChildCount(), 3);
    struct Expect {
        PickupKind kind;
        float x;
    };
    // Three pickups stand 3.3 apart around the centre line, in the order the file lists them.
    const Expect expects[] = {{PickupKind::Hair, -3.3f}, {PickupKind::Skirt, 0.0f}, {PickupKind::Peach, 3.3f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& p = group.Child(i);
        // The layer is what tells one kind of pickup from another, so each kind must land on its
        // own.
        EXPECT_EQ(p.Layer(), LevelLayers::PickupLayer(expects[i].kind)) << p.Name();
        EXPECT_NEAR(p.GetTransform().LocalPosition().x, expects[i].x, 1e-5f);
        ASSERT_NE(p.GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(p.GetComponent<BoxCollider>()->isTrigger);
        ASSERT_NE(p.GetComponent<MeshRenderer>(), nullptr);
    }
    EXPECT_EQ(group.Child(0).GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor(), *PaletteColor("blue"))
        << "a hair pickup carries the colour it gives";

    ChoicePortal* portal = gate.GetComponent<ChoicePortal>();
    ASSERT_NE(portal, nullptr);
    // The portal holds the single group object rather than three pickups, so switching off one
    // object takes every choice away. The panels to fade are listed one by one.
    ASSERT_EQ(portal->disableObjects.size(), 1u);
    EXPECT_TRUE(portal->disableObjects[0].Refers(&group));
    EXPECT_EQ(portal->transparentMeshes.size(), 3u);
    ChoiceGateTrigger* across = Find(gate, "choice trigger").GetComponent<ChoiceGateTrigger>();
    ASSERT_NE(across, nullptr);
    // Refers compares identity: the trigger must point at this gate's portal, not merely at some
    // portal.
    EXPECT_TRUE(across->portal.Refers(portal));
    EXPECT_EQ(Find(root, "pieces/gate 1").GetComponent<ChoicePortal>(), nullptr) << "not a choice gate";

    GameObject& row = Find(root, "pieces/muscle row 0");
    ASSERT_EQ(row.ChildCount(), 3);
    // The pickup layer sits one level below the row's child, on the object inside it.
    EXPECT_EQ(row.Child(2).Child(0).Layer(), LevelLayers::PickupLayer(PickupKind::Muscle));
    // The file gives no spacing, so the default of 3 applies: the third pickup stands at 50 + 2 *
    // 3 = 56, shifted sideways by the row's x of 2.5.
    EXPECT_EQ(row.Child(2).GetTransform().Position(), glm::vec3(2.5f, 0, 56));

    GameObject& coins = Find(root, "pieces/coins 0");
    ASSERT_EQ(coins.ChildCount(), 4);
    EXPECT_NE(coins.Child(0).GetComponent<Coin>(), nullptr);
    // A coin carries its layer on the same object as its Coin component, unlike the muscle row,
    // where it is on a child.
    EXPECT_EQ(coins.Child(0).Layer(), LevelLayers::kCoin);

    LevelFailTrigger* wall = Find(root, "pieces/obstacle 0").GetComponent<LevelFailTrigger>();
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->fail);
    // Compared as a whole mask, so the barrier reacts to the player's layer and to no other.
    EXPECT_EQ(wall->collisionLayer, LayerMask::Of({LevelLayers::kPlayer}));

    GameObject& arch = Find(root, "pieces/level end");
    // The arch uses a pickup layer of its own kind although the player gains nothing to wear from
    // it.
    EXPECT_EQ(arch.Layer(), LevelLayers::PickupLayer(PickupKind::LevelEnd));

    // The goal stands 40 along the diagonal (length 42.43) from (0, 100): on that segment.
    GameObject& goal = Find(root, "pieces/goal");
    EXPECT_TRUE(goal.CompareTag("Meta"));
    const glm::vec3 g = goal.GetTransform().Position();
    // The diagonal rises equally in x and z, so 40 along it adds 40 / sqrt(2), about 28.28, to
    // each: the goal is near (28.28, 128.28).
    EXPECT_NEAR(g.x, 40.0f / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(g.z, 100.0f + 40.0f / std::sqrt(2.0f), 1e-3f);

    LevelEnding* runOut = Find(root, "pieces/run-out").GetComponent<LevelEnding>();
    ASSERT_NE(runOut, nullptr);
    EXPECT_FLOAT_EQ(runOut->minDz, 10.0f);
    EXPECT_FLOAT_EQ(runOut->maxZ, 60.0f);
    EXPECT_EQ(runOut->colors.size(), 3u);
    EXPECT_TRUE(runOut->levelEndingMultipl.Alive());
    // The steps appear as further children of this same object once a copy wakes, so a count above
    // one here would mean the template had built them itself.
    EXPECT_EQ(Find(root, "pieces/run-out").ChildCount(), 1) << "only the floor: the template never builds";
}

// Separates the pickup, which carries the layer and the trigger, from the model and label hung
// under it for show.
TEST_F(LevelTemplateTest, PickupsWearTurningModelsWithoutCollidersAndGatesAreLabelled) {
    Waypoints& w = builder->BuildTemplate(level);
    GameObject& gate = Find(w.GetObject(), "pieces/gate 0");
    // In the order of the first gate's pickups: hair, skirt, peach. The label words differ from
    // the kind names in the file.
    const char* labels[] = {"Long hair", "Skirt", "Woman"};
    for (int i = 0; i < 3; ++i) {
        GameObject& pickup = Find(gate, "pickups").Child(i);
        SCOPED_TRACE(pickup.Name());
        // The renderer remains although it has no mesh, because its material is where the pickup's
        // hair colour is read from.
        EXPECT_EQ(pickup.GetComponent<MeshRenderer>()->SharedMesh(), nullptr) << "the pickup itself draws nothing";
        GameObject& model = Find(pickup, "model");
        EXPECT_NE(model.GetComponent<Hover>(), nullptr);
        EXPECT_GE(model.ChildCount(), 2) << "a model of several parts";
        // The bot and the physics see only the pickup: its parts carry no layer and no collider.
        std::vector<MeshRenderer*> parts;
        model.GetComponentsInChildren<MeshRenderer>(parts, true);
        for (MeshRenderer* part : parts) {
            EXPECT_EQ(part->GetObject().Layer(), 0);
            // A collider on a part would turn with the model and could touch the player apart from
            // the pickup's own box.
            EXPECT_EQ(part->GetComponent<Collider>(), nullptr);
        }
        Text* text = Find(pickup, "label/label text").GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), labels[i]);
        EXPECT_TRUE(Find(pickup, "label").GetComponent<Canvas>()->IsWorldSpace());
    }
    // A hair pickup's model is worn in the colour the pickup gives.
    std::vector<MeshRenderer*> hair;
    Find(gate, "pickups/hair/model").GetComponentsInChildren<MeshRenderer>(hair, true);
    // One part in that colour is enough, since a model may have parts of other materials.
    const bool blue = std::any_of(hair.begin(), hair.end(), [](MeshRenderer* r) { return r->SharedMaterial()->BaseColor() == *PaletteColor("blue"); });
    EXPECT_TRUE(blue);

    GameObject& coin = Find(w.GetObject(), "pieces/coins 0").Child(0);
    // Two neighbouring coins must share one rotation; any turning belongs to the model below, so
    // the trigger boxes stay aligned.
    EXPECT_EQ(coin.GetTransform().LocalRotation(), Find(w.GetObject(), "pieces/coins 0").Child(1).GetTransform().LocalRotation());
    EXPECT_NE(Find(coin, "model").GetComponent<Rotate>(), nullptr) << "the coin's disc turns, its trigger does not";
}

// Every level stands in moving water with foam along the road, islands and clouds around it; a
// night sky adds lamps along the road, and the sky look goes on the scene when the copy wakes.
TEST_F(LevelTemplateTest, LevelsStandInSceneryAndNightSkiesLightLampsAndTheMoon) {
    GameObject& sunObject = scene.CreateObject("Sun");
    Light& sun = sunObject.AddComponent<Light>();
    // The sun and ambient values are set before any copy is made, since the end of the test
    // expects exactly these to come back.
    sun.color = Color(1.0f, 0.9f, 0.8f, 1.0f);
    sun.intensity = 0.7f;
    RenderSettings& settings = scene.GetSystem<RenderSettings>() ? *scene.GetSystem<RenderSettings>() : scene.AddSystem<RenderSettings>();
    settings.ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);

    LevelFile night = level;
    // Without its own file name the night level would get the same scenery placement as the day
    // level, and the island comparison below would fail.
    night.file = "levels/night.json";
    LevelSky dark;
    dark.top = {0.03f, 0.04f, 0.14f, 1.0f};
    dark.bottom = {0.22f, 0.2f, 0.38f, 1.0f};
    for (auto& piece : night.pieces) {
        // Swaps only the sky and leaves the other pieces alone, so differences between the two
        // trees come from the sky and the file name.
        if (piece.value.type() == typeid(LevelSky)) piece.value = dark;
    }
    // Both assertions guard the premise: if the two skies counted as the same kind, the lamp and
    // moon checks would say nothing.
    ASSERT_TRUE(dark.IsNight());
    ASSERT_FALSE(level.Find<LevelSky>()->IsNight());

    GameObject& dayRoot = builder->BuildTemplate(level).GetObject();
    GameObject& nightRoot = builder->BuildTemplate(night).GetObject();
    for (GameObject* root : {&dayRoot, &nightRoot}) {
        SCOPED_TRACE(root == &dayRoot ? "day" : "night");
        EXPECT_NE(Find(*root, "scenery/water").GetComponent<WaterSurface>(), nullptr);
        EXPECT_NE(Find(*root, "scenery/foam").GetComponent<MeshRenderer>(), nullptr);
        EXPECT_GT(Find(*root, "scenery/islands").ChildCount(), 0);
        EXPECT_GT(Find(*root, "scenery/clouds").ChildCount(), 0);
        EXPECT_EQ(root->FindChild("water"), nullptr) << "no flat plane under the scenery";
    }
    // Uses FindChild because absence is the expected result; Find would report it as a failure.
    EXPECT_EQ(dayRoot.FindChild("scenery/lamps"), nullptr);
    EXPECT_GT(Find(nightRoot, "scenery/lamps").ChildCount(), 0);
    // Each level draws its own placement, from its own file name.
    EXPECT_NE(Find(dayRoot, "scenery/islands").Child(0).GetTransform().Position(),
              Find(nightRoot, "scenery/islands").Child(0).GetTransform().Position());

    // Night, then day again: the moon comes and goes, and the day level gets its sun back.
    GameObject& nightCopy = scene.Copy(nightRoot);
    EXPECT_TRUE(settings.skyByElevation);
    EXPECT_GT(settings.stars, 0.0f);
    EXPECT_GT(settings.moonSize, 0.0f);
    EXPECT_NE(sun.color, Color(1.0f, 0.9f, 0.8f, 1.0f));
    // The day copy wakes while the night copy still exists and the sun is still dimmed. It must
    // not take the night values for the original ones, and removing the night copy afterwards must
    // not undo the day look.
    GameObject& dayCopy = scene.Copy(dayRoot);
    scene.Destroy(nightCopy);
    Frames();
    EXPECT_TRUE(settings.skyByElevation);
    EXPECT_EQ(settings.stars, 0.0f);
    EXPECT_EQ(settings.moonSize, 0.0f);
    EXPECT_EQ(sun.color, Color(1.0f, 0.9f, 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(sun.intensity, 0.7f);
    EXPECT_EQ(settings.ambientLight, Color(0.4f, 0.4f, 0.45f, 1.0f));
    (void)dayCopy;
}

TEST_F(LevelTemplateTest, RunOutStepsShowTheirMultiplierOnATileAboveTheirBody) {
    Waypoints& w = builder->BuildTemplate(level);
    // Steps exist only after waking, so the test looks at a copy rather than the template.
    GameObject& copy = scene.Copy(w.GetObject());
    int steps = 0;
    for (GameObject* child : Find(copy, "pieces/run-out").Children()) {
        LevelEndingMultipl* step = child->GetComponent<LevelEndingMultipl>();
        // The run-out's floor is a child as well and carries no step component.
        if (!step) continue;
        ++steps;
        EXPECT_EQ(step->text->GetText(), "x" + std::to_string(step->multiPl));
        // The tile the run-out colours is the first renderer under the step, and it rises above
        // the body, which may sink a little when the character lands on it.
        MeshRenderer* tile = child->GetComponentInChildren<MeshRenderer>(true);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetObject().Name(), "tile");
        EXPECT_GT(tile->GetTransform().Position().y, child->GetTransform().Position().y);
    }
    // Keeps the test from passing when the loop has found no step at all.
    EXPECT_GT(steps, 0);
}

// Covers the data stored beside the template: sky, fog, both looks and the target picture.
TEST_F(LevelTemplateTest, EntryCarriesSkyFogAndBothLooksChecked) {
    auto entry = builder->BuildEntry(level);
    ASSERT_TRUE(entry->levelPrefab.Alive());
    const SkyGradient sky = SkyGradient::FromMaterial(*entry->skybox);
    // The file gives three components; the alpha of 1 is filled in.
    EXPECT_EQ(sky.top, glm::vec4(0.3f, 0.5f, 0.9f, 1.0f));
    EXPECT_TRUE(sky.useMiddle);
    EXPECT_TRUE(entry->fog);
    EXPECT_EQ(entry->fogColor, glm::vec4(0.8f, 0.7f, 0.6f, 1.0f));
    EXPECT_EQ(entry->fogStartDistance, 20);
    EXPECT_EQ(entry->fogEndDistance, 150);
    // The state is one value for several flags: not a man, muscular and in a skirt gives
    // WomanMuscleSaya, while the target's man without muscle gives ManNoMuscle.
    EXPECT_EQ(entry->startStats.characterState, CharacterStats::CharacterState::WomanMuscleSaya);
    EXPECT_EQ(entry->targetStats->characterState, CharacterStats::CharacterState::ManNoMuscle);
    EXPECT_EQ(entry->targetStats->hairType, HairType::LesbianHair);
    EXPECT_TRUE(entry->targetStats->heels);
    EXPECT_EQ(entry->startStats.HairColor(), *PaletteColor("black"));
    EXPECT_EQ(entry->targetStats->HairColor(), *PaletteColor("pink"));
    // Each look needs a hair material of its own, or recolouring one would recolour the other.
    EXPECT_NE(entry->startStats.hairColMat, entry->targetStats->hairColMat);
    // With no painter set, the picture is named after the level file under "target/".
    EXPECT_EQ(entry->targetImage, Sprite::Texture("target/levels/builder.json"));

    // Once set, this hook supplies the picture. Only the target look wears heels, so "in heels" in
    // the name proves that the target stats, not the start stats, were passed.
    builder->paintTargetPicture = [](Scene&, const LevelFile& l, const CharacterStats& t) {
        return Sprite::Texture(l.name + (t.heels ? " in heels" : ""));
    };
    EXPECT_EQ(builder->BuildEntry(level)->targetImage, Sprite::Texture("Builder in heels"));
}

// Every reference is compared with an object found inside the copy, so one still pointing at the
// template's twin fails.
TEST_F(LevelTemplateTest, CopyBuildsTheRunOutAndPointsIntoItself) {
    Waypoints& w = builder->BuildTemplate(level);
    GameObject& copy = scene.Copy(w.GetObject());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    GameObject& runOut = Find(copy, "pieces/run-out");
    // minDz = maxDz = 10 and maxZ 60: steps at 30 ... 60, then the final one.
    int steps = 0;
    for (GameObject* child : runOut.Children()) steps += child->GetComponent<LevelEndingMultipl>() ? 1 : 0;
    // Steps at 30, 40, 50 and 60 make four, and the final one makes five; the floor has no step
    // component and is not counted.
    EXPECT_EQ(steps, 5);
    GameObject& gate = Find(copy, "pieces/gate 0");
    ChoicePortal* portal = gate.GetComponent<ChoicePortal>();
    EXPECT_TRUE(portal->disableObjects[0].Refers(gate.FindChild("pickups")));
    EXPECT_TRUE(Find(gate, "choice trigger").GetComponent<ChoiceGateTrigger>()->portal.Refers(portal));
    EXPECT_TRUE(copy.GetComponent<Waypoints>()->waypoints[1].Refers(copy.FindChild("waypoints/waypoint 1")));
}

// `other` differs from `level` in its file name alone, so the test shows that entries are shared
// by file and not by content.
TEST_F(LevelTemplateTest, InstallSharesTheEntryOfAFileListedTwice) {
    Catalogue catalogue;
    LevelFile other = level;
    other.file = "levels/other.json";
    catalogue.levels = {level, other, level};
    catalogue.tutorials = {other};
    GameObject& o = scene.CreateObject("levels");
    LevelPrefabs& loader = o.AddComponent<LevelPrefabs>();
    builder->Install(catalogue, loader);
    ASSERT_EQ(loader.levelPrefabs.size(), 3u);
    // Compares the pointers: both listings must yield the same entry, not two equal ones.
    EXPECT_EQ(loader.levelPrefabs[0], loader.levelPrefabs[2]);
    EXPECT_NE(loader.levelPrefabs[0], loader.levelPrefabs[1]);
    // Sharing reaches across the lists, so a tutorial that is also a level is built once.
    EXPECT_EQ(loader.tutorialPrefabs[0], loader.levelPrefabs[1]);
    EXPECT_TRUE(loader.videoPrefabs.empty());
    EXPECT_EQ(loader.m, 3);
}

// What each kind tells the bot about the objects it built: every pickup is to be taken (and its
// preview changes the look as taking it would), every coin collected, every barrier avoided at its
// half width, and nothing else in the level is anything to the bot.
TEST_F(LevelTemplateTest, EachKindTellsTheBotWhatItsObjectsAre) {
    GameObject& root = builder->BuildTemplate(level).GetObject();
    std::map<BotRole, int> seen;
    // Walks the whole tree with an explicit stack, inactive objects included, so an object that
    // wrongly claims a role anywhere in the template shows up in the counts.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (GameObject* child : o->Children()) stack.push_back(child);
        const PieceKind* claimed = nullptr;
        std::optional<BotRole> role;
        for (const PieceKind* kind : PieceRegistry::Kinds()) {
            // Assigns and tests in one go. The first kind that recognises the object claims it,
            // and role stays empty when none does.
            if ((role = kind->Sight(*o))) {
                claimed = kind;
                break;
            }
        }
        if (!role) continue;
        ++seen[*role];
        if (*role == BotRole::Avoid) {
            // The only barrier in the file is 3 wide, so its half width is 1.5.
            EXPECT_FLOAT_EQ(claimed->AvoidHalfWidth(*o), 1.5f) << o->Name();
        }
        if (*role == BotRole::Take && o->Name() == "hair") {
            CharacterStats look;
            // Starts from short hair so that the change to long hair is visible.
            look.hairType = HairType::ShortHair;
            int muscles = 0;
            claimed->Preview(*o, look, muscles);
            EXPECT_EQ(look.hairType, HairType::LongHair);
            EXPECT_EQ(look.CachedHairColor(), *PaletteColor("blue"));
        }
        if (*role == BotRole::Take && o->Name() == "muscle") {
            CharacterStats look;
            // Starts one short of the threshold: the preview brings the count from 4 to 5, which
            // sets the flag.
            int muscles = 4;
            claimed->Preview(*o, look, muscles);
            EXPECT_TRUE(look.muscle) << "the fifth muscle pickup makes the body muscular";
        }
    }
    // Five gate pickups and three of the muscle row; four coins; one barrier.
    EXPECT_EQ(seen, (std::map<BotRole, int>{{BotRole::Take, 8}, {BotRole::Collect, 4}, {BotRole::Avoid, 1}}));
}

}  // namespace
}  // namespace pindrow::testing
