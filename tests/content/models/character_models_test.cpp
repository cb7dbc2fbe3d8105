// The eight character models: the limbs the animator swings, hair and shoe objects, body widths,
// the skirt, per-model hair materials, copies, and the trigger contact of the model root.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <array>
#include <utility>
#include <cmath>
#include <limits>
#include <vector>

#include "character/transformable_character.h"
#include "content/models/character_models.h"
#include "platform/animation/animator.h"
#include "platform/animation/character_animation.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

using State = CharacterStats::CharacterState;

constexpr std::array<State, 8> kStates = {State::ManNoMuscle,   State::ManNoMuscleSaya, State::ManMuscle,
                                          State::ManMuscleSaya, State::WomanMuscle,     State::WomanMuscleSaya,
                                          State::WomanNoMuscle, State::WomanNoMuscleSaya};

// World-space box around every mesh below the `paths` of `root` (active or not).
std::pair<glm::vec3, glm::vec3> WorldBox(GameObject& root, std::initializer_list<std::string_view> paths) {
    std::vector<MeshRenderer*> renderers;
    for (std::string_view path : paths) root.FindChild(path)->GetComponentsInChildren(renderers, true);
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (MeshRenderer* r : renderers) {
        const Bounds& b = r->SharedMesh()->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
            const glm::vec3 p = r->GetTransform().TransformPoint(local);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    return {lo, hi};
}

// Width along x of every mesh below the `paths` of `root`, in world units.
float WorldWidth(GameObject& root, std::initializer_list<std::string_view> paths) {
    const auto [lo, hi] = WorldBox(root, paths);
    return hi.x - lo.x;
}

// Width along x of a mesh's vertices in the top (or bottom) tenth of its height.
float WidthAtEnd(const Mesh& mesh, bool top) {
    const Bounds& b = mesh.GetBounds();
    const float band = 0.1f * b.Size().y;
    float width = 0.0f;
    for (const glm::vec3& v : mesh.Vertices()) {
        if (top ? v.y > b.max.y - band : v.y < b.min.y + band) width = std::max(width, 2.0f * std::abs(v.x));
    }
    return width;
}

// Shoulders and arms, the span a player reads a body's build by.
float BuildWidth(GameObject& root) {
    return WorldWidth(root, {"Hips/Torso/Chest", "Hips/Torso/Shoulders", "Hips/Torso/ArmL", "Hips/Torso/ArmR"});
}

GameObject* Find(GameObject& root, std::string_view path) { return root.FindChild(path); }

class CharacterModelsTest : public testing::SceneTest {
protected:
    GameObject& runner = scene.CreateObject("runner");
    std::array<GameObject*, 8> models = BuildAllCharacterModels(scene, &runner);

    GameObject& Model(State s) { return *models[static_cast<std::size_t>(s)]; }
    TransformableCharacter& Character(State s) { return *Model(s).GetComponent<TransformableCharacter>(); }
};

TEST_F(CharacterModelsTest, EveryModelHasTheLimbsHairAndShoesItsComponentNames) {
    for (State s : kStates) {
        SCOPED_TRACE(static_cast<int>(s));
        GameObject& root = Model(s);
        EXPECT_FALSE(root.ActiveSelf());  // the manager shows one model at a time
        TransformableCharacter& c = Character(s);
        EXPECT_EQ(c.state, s);
        EXPECT_EQ(c.characterStats.characterState, s);

        // The animator finds every limb by name, in the layout its clips expect.
        Animator* animator = root.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(c.animator.Refers(animator));
        animator->Rebind();
        for (int limb = 0; limb < kLimbCount; ++limb) EXPECT_TRUE(animator->HasLimb(static_cast<Limb>(limb))) << limb;
        for (const char* path : {"Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/LegL", "Hips/LegR"}) {
            EXPECT_NE(Find(root, path), nullptr) << path;
        }
        EXPECT_LT(Find(root, "Hips/LegL")->GetTransform().LocalPosition().x, 0.0f);  // left is -x

        // Exactly one object per hair style, all under the head, long hair shown first.
        GameObject* head = Find(root, "Hips/Torso/Head");
        std::vector<GameObject*> hair = {c.longHair.Get(), c.shortHair.Get(), c.lesbianHair.Get()};
        for (GameObject* h : hair) {
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->Parent(), head);
            EXPECT_EQ(std::count(hair.begin(), hair.end(), h), 1);
        }
        EXPECT_TRUE(c.longHair->ActiveSelf());
        EXPECT_FALSE(c.shortHair->ActiveSelf());
        EXPECT_FALSE(c.lesbianHair->ActiveSelf());
        // Every hair renderer is listed and drawn with the model's one hair material.
        std::vector<MeshRenderer*> hairRenderers;
        for (GameObject* h : hair) h->GetComponentsInChildren(hairRenderers, true);
        ASSERT_EQ(c.hairMesh.size(), hairRenderers.size());
        for (std::size_t i = 0; i < hairRenderers.size(); ++i) {
            EXPECT_TRUE(c.hairMesh[i].Refers(hairRenderers[i]));
            EXPECT_EQ(hairRenderers[i]->SharedMaterial(), c.characterStats.hairColMat);
        }

        // One heel and one sneaker on each foot; sneakers shown.
        ASSERT_EQ(c.highHeels.size(), 2u);
        ASSERT_EQ(c.sneaker.size(), 2u);
        for (std::size_t foot = 0; foot < 2; ++foot) {
            GameObject* leg = Find(root, foot == 0 ? "Hips/LegL" : "Hips/LegR");
            EXPECT_EQ(c.highHeels[foot]->Parent(), leg);
            EXPECT_EQ(c.sneaker[foot]->Parent(), leg);
            EXPECT_FALSE(c.highHeels[foot]->ActiveSelf());
            EXPECT_TRUE(c.sneaker[foot]->ActiveSelf());
        }

        // The skirt exists exactly on the skirted bodies.
        EXPECT_EQ(Find(root, "Hips/Skirt") != nullptr, c.characterStats.saya);

        // Every part is outlined by the scene's rim light, so the silhouette reads on the track.
        std::vector<MeshRenderer*> parts;
        root.GetComponentsInChildren(parts, true);
        ASSERT_FALSE(parts.empty());
        for (MeshRenderer* part : parts) EXPECT_GT(part->SharedMaterial()->rimLight, 0.0f) << part->GetObject().Name();

        // The root meets the pickups: a capsule on a kinematic body, on the Player layer, and
        // the drag steering's ground point as the first child.
        EXPECT_NE(root.GetComponent<CapsuleCollider>(), nullptr);
        Rigidbody* body = root.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(scene.layers.Name(root.Layer()), "Player");
        EXPECT_EQ(root.Child(0).Name(), "GroundCheck");
    }
}

TEST_F(CharacterModelsTest, BodiesDifferWhereThePlayerLooks) {
    struct Pair {
        State broad, narrow;
        float ratio;
    };
    // Muscles broaden the shoulders and arms by far; the woman is slimmer than the man.
    for (Pair p : {Pair{State::ManMuscle, State::ManNoMuscle, 1.3f}, Pair{State::ManMuscleSaya, State::ManNoMuscleSaya, 1.3f},
                   Pair{State::WomanMuscle, State::WomanNoMuscle, 1.3f}, Pair{State::WomanMuscleSaya, State::WomanNoMuscleSaya, 1.3f},
                   Pair{State::ManNoMuscle, State::WomanNoMuscle, 1.1f}, Pair{State::ManMuscle, State::WomanMuscle, 1.1f}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(p.broad) << " over " << static_cast<int>(p.narrow));
        EXPECT_GT(BuildWidth(Model(p.broad)), p.ratio * BuildWidth(Model(p.narrow)));
    }
    for (State s : kStates) {
        SCOPED_TRACE(static_cast<int>(s));
        const Mesh& chest = *Model(s).FindChild("Hips/Torso/Chest")->GetComponent<MeshRenderer>()->SharedMesh();
        // A V on the muscular bodies; the skirt flares well beyond the hips.
        if (Character(s).characterStats.muscle) {
            EXPECT_GT(WidthAtEnd(chest, true), 1.6f * WidthAtEnd(chest, false));
        }
        if (Character(s).characterStats.saya) {
            EXPECT_GT(WorldWidth(Model(s), {"Hips/Skirt"}), 1.5f * WorldWidth(Model(s), {"Hips/Pelvis"}));
        }
    }
}

TEST_F(CharacterModelsTest, EveryLookReadsFromBehindAndFromTheFront) {
    const ModelStyle style;
    // Hips against shoulders: the woman's hips are far broader for her shoulders than the man's.
    auto hipsForShoulders = [&](State s) {
        return WorldWidth(Model(s), {"Hips/Pelvis"}) / WorldWidth(Model(s), {"Hips/Torso/Shoulders"});
    };
    EXPECT_GT(hipsForShoulders(State::WomanNoMuscle), 1.3f * hipsForShoulders(State::ManNoMuscle));
    EXPECT_GT(hipsForShoulders(State::WomanMuscle), 1.3f * hipsForShoulders(State::ManMuscle));

    for (State s : kStates) {
        SCOPED_TRACE(static_cast<int>(s));
        GameObject& root = Model(s);
        const CharacterStats& look = Character(s).characterStats;
        GameObject& head = *Find(root, "Hips/Torso/Head");
        // A face on the front of every head; lashes and blush on the women; a bust on the women
        // and the neck and arm muscles on the muscular bodies.
        for (const char* part : {"EyeL", "EyeR", "GlintL", "GlintR", "BrowL", "BrowR", "Nose", "Mouth"}) {
            GameObject* o = head.FindChild(part);
            ASSERT_NE(o, nullptr) << part;
            EXPECT_GT(o->GetTransform().LocalPosition().z, 0.3f) << part;
        }
        for (const char* part : {"EarL", "EarR"}) EXPECT_NE(head.FindChild(part), nullptr) << part;
        for (const char* part : {"LashL", "LashR", "BlushL", "BlushR"}) EXPECT_EQ(head.FindChild(part) != nullptr, !look.man) << part;
        EXPECT_EQ(Find(root, "Hips/Torso/BustL") != nullptr, !look.man);
        EXPECT_EQ(Find(root, "Hips/Torso/Traps") != nullptr, look.muscle);
        EXPECT_EQ(Find(root, "Hips/Torso/ArmL/Biceps") != nullptr, look.muscle);

        // Long hair falls past the shoulders; short hair and the undercut stop above them. Short
        // hair covers the sides of the head; the undercut leaves them bare.
        const float shouldersTop = WorldBox(root, {"Hips/Torso/Shoulders"}).second.y;
        EXPECT_LT(WorldBox(root, {"Hips/Torso/Head/LongHair"}).first.y, shouldersTop - 0.5f);
        EXPECT_GT(WorldBox(root, {"Hips/Torso/Head/ShortHair"}).first.y, shouldersTop);
        EXPECT_GT(WorldBox(root, {"Hips/Torso/Head/Undercut"}).first.y, shouldersTop);
        const float skull = WorldWidth(root, {"Hips/Torso/Head/Skull"});
        EXPECT_GT(WorldWidth(root, {"Hips/Torso/Head/ShortHair"}), 1.1f * skull);
        EXPECT_LT(WorldWidth(root, {"Hips/Torso/Head/Undercut"}), skull);

        // A parting: the top of the skull along each cap's parting, from the brow back to the
        // crown, lies under no hair.
        for (const char* styleName : {"LongHair", "ShortHair"}) {
            GameObject& hair = *head.FindChild(styleName);
            GameObject& parting = *hair.FindChild("Parting");
            const float top = 0.5f * WorldBox(root, {"Hips/Torso/Head/Skull"}).second.y - 0.5f * WorldBox(root, {"Hips/Torso/Head/Skull"}).first.y;
            const float forward = glm::radians(20.0f);
            const glm::vec3 bare = parting.GetTransform().TransformPoint((top + 0.005f) * glm::vec3(0.0f, std::cos(forward), std::sin(forward)));
            std::vector<MeshRenderer*> renderers;
            hair.GetComponentsInChildren(renderers, true);
            for (MeshRenderer* r : renderers) {
                const glm::vec3 local = r->GetTransform().InverseTransformPoint(bare);
                // Every part of these two styles is a sphere or a capsule along its y.
                const Bounds& b = r->SharedMesh()->GetBounds();
                const float radius = b.max.x, reach = std::max(b.max.y - radius, 0.0f);
                const bool covered = glm::distance(local, glm::vec3(0.0f, std::clamp(local.y, -reach, reach), 0.0f)) < radius;
                EXPECT_FALSE(covered) << styleName << " " << r->GetObject().Name();
            }
        }

        // Sneakers: a sole broader than the ankle. Heels: a slim shoe on a raised heel.
        const float ankle = WidthAtEnd(*Find(root, "Hips/LegL/Leg")->GetComponent<MeshRenderer>()->SharedMesh(), false);
        const float sole = WorldWidth(root, {"Hips/LegL/SneakerL/Sole"});
        EXPECT_GT(sole, 1.1f * ankle);
        EXPECT_GT(sole, 1.4f * WorldWidth(root, {"Hips/LegL/HighHeelL/Shoe"}));
        const auto [heelLo, heelHi] = WorldBox(root, {"Hips/LegL/HighHeelL/Heel"});
        EXPECT_GT(heelHi.y - heelLo.y, 0.4f);
        EXPECT_LT(WorldBox(root, {"Hips/LegL/SneakerL"}).second.y, heelHi.y + style.heelStrapRise);
    }
}

TEST_F(CharacterModelsTest, RecolouringOneModelsHairLeavesTheOthersAlone) {
    const Color pink{1.0f, 0.45f, 0.75f, 1.0f};
    std::array<Color, 8> before{};
    for (State s : kStates) before[static_cast<std::size_t>(s)] = Character(s).hairMesh.front()->DrawnMaterial()->BaseColor();

    Character(State::WomanMuscle).ChangeHairColor(pink);
    for (State s : kStates) {
        SCOPED_TRACE(static_cast<int>(s));
        for (const Ref<MeshRenderer>& r : Character(s).hairMesh) {
            const Color expected = s == State::WomanMuscle ? pink : before[static_cast<std::size_t>(s)];
            EXPECT_EQ(r->DrawnMaterial()->BaseColor(), expected);
        }
        // Each model's hair asset is its own.
        for (State other : kStates) {
            if (other != s) {
                EXPECT_NE(Character(s).characterStats.hairColMat, Character(other).characterStats.hairColMat);
            }
        }
    }
}

TEST_F(CharacterModelsTest, ACopyKeepsItsReferencesInsideTheCopy) {
    GameObject& original = Model(State::WomanNoMuscleSaya);
    GameObject& copy = scene.Copy(original, &runner);
    const TransformableCharacter& c = *copy.GetComponent<TransformableCharacter>();
    EXPECT_EQ(c.state, State::WomanNoMuscleSaya);
    EXPECT_TRUE(c.animator.Refers(copy.GetComponent<Animator>()));
    std::vector<const GameObject*> targets = {c.longHair.Get(), c.shortHair.Get(), c.lesbianHair.Get()};
    for (const Ref<GameObject>& o : c.highHeels) targets.push_back(o.Get());
    for (const Ref<GameObject>& o : c.sneaker) targets.push_back(o.Get());
    for (const Ref<MeshRenderer>& r : c.hairMesh) targets.push_back(&r->GetObject());
    for (const GameObject* t : targets) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(copy.IsSelfOrDescendant(*t)) << t->Name();
        EXPECT_FALSE(original.IsSelfOrDescendant(*t)) << t->Name();
    }
    EXPECT_EQ(c.hairMesh.size(), original.GetComponent<TransformableCharacter>()->hairMesh.size());
}

// Records the trigger contacts its object receives.
class ContactRecorder : public Behaviour<ContactRecorder> {
public:
    int entries = 0;
    void OnTriggerEntry(Collider&) override { ++entries; }
};

TEST_F(CharacterModelsTest, TheShownModelRunsAndMeetsATriggerPickup) {
    GameObject& root = Model(State::ManMuscle);
    ContactRecorder& recorder = root.AddComponent<ContactRecorder>();
    root.SetActive(true);
    GameObject& pickup = scene.CreateObject("pickup");
    pickup.AddComponent<BoxCollider>().isTrigger = true;
    pickup.GetTransform().SetPosition({0.0f, 1.0f, 30.0f});
    Frames(1);
    EXPECT_EQ(recorder.entries, 0);

    // Running swings the legs away from their rest.
    Animator& animator = *root.GetComponent<Animator>();
    animator.SetBool(Animator::StringToHash(kIdleParameter), false);
    animator.SetFloat(Animator::StringToHash(kSpeedParameter), 1.5f);
    const glm::quat rest = Find(root, "Hips/LegL")->GetTransform().LocalRotation();
    Frames(20);
    EXPECT_GT(std::abs(glm::angle(Find(root, "Hips/LegL")->GetTransform().LocalRotation() * glm::inverse(rest))), 0.05f);

    pickup.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    PhysicsWorld::Of(scene).OnPhysicsStep(scene, scene.time.physicsStep);
    EXPECT_EQ(recorder.entries, 1);
}

TEST(CharacterModelHeights, TheHeadTopsOutNearFiveUnits) {
    const ModelStyle style;
    for (State s : kStates) {
        const float top = HeadTopHeight(style, s) + HairAllowance(style, s);
        EXPECT_GT(top, 4.5f);
        EXPECT_LT(top, 5.5f);  // below the meter's 6 units
    }
}

}  // namespace
}  // namespace pindrow
