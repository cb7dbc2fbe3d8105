// The ragdoll swap on real physics: one ragdoll per fail, placed and posed from the character at
// the moment of the fail, removed once however often the level is prepared, and the real
// templates of the eight models falling onto the ground and settling.
#include <gtest/gtest.h>

#include "content/models/character_models.h"
#include "content/models/ragdoll_template.h"
#include "flow/game_manager.h"
#include "platform/physics/character_joint.h"
#include "props/ragdoll_activator.h"
#include "props/ragdoll_bones.h"
#include "props_fixture.h"

namespace pindrow::testing {
namespace {

using State = CharacterStats::CharacterState;

// Drives the ragdoll swap through GameManager's static level events and reads the result back from
// the scene. A test wires an activator, raises a fail or a preparation, and then looks at the copy
// behind TmpRagdoll() and at the character's active flag. Effects made inside the raise are
// checked straight after it; removals are queued, so a test runs a step before it counts on an
// object being gone.
class RagdollTest : public PropsTest {
protected:
    // Returns the component with nothing wired: the test has to set the template, the character
    // and the bones before it raises a fail.
    RagdollActivator& Activator() {
        GameObject& o = scene.CreateObject("RagdollActivator");
        return o.AddComponent<RagdollActivator>();
    }
    // Roots named "Ragdoll …" alive and not queued for removal.
    int LiveCopies(std::string_view prefix = "Ragdoll ") {
        // The root check leaves out bones and copies waiting under a holder. The trailing space in
        // the default prefix keeps the object named "RagdollActivator" out of the count. Copies
        // already queued for removal do not count, even before the frame that removes them.
        int n = 0;
        for (const auto& o : scene.Objects()) {
            if (o && o->Parent() == nullptr && !o->IsDestroyPending() && o->Name().starts_with(prefix)) ++n;
        }
        return n;
    }
    // A ground slab whose top is at y = 0.
    void Ground() {
        // Half of the 1 unit height above a centre at -0.5 gives the top at 0. The slab reaches 20
        // units from the origin along x and z.
        GameObject& ground = Object("Ground", {0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {40.0f, 1.0f, 40.0f};
    }
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 1 - 1e-5 allows about half a
    // degree.
    static bool Near(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }
};

// A template of three flat bones with rotations of their own, and a character of two bones.
TEST_F(RagdollTest, ALongerBoneListKeepsTheTemplateRotationsPastTheCharacters) {
    GameObject& figure = scene.CreateTemplate("Ragdoll Small");
    RagdollBones& bones = figure.AddComponent<RagdollBones>();
    for (int i = 0; i < 3; ++i) {
        GameObject& bone = scene.CreateObject("Bone" + std::to_string(i), &figure);
        // The bones are turned 30, 60 and 90 degrees about y, while the limbs below turn 10 and 20
        // about x, so a bone that kept its template rotation cannot pass for a posed one.
        bone.GetTransform().SetLocalEulerAngles({0.0f, 30.0f * static_cast<float>(i + 1), 0.0f});
        bones.bones.emplace_back(bone);
    }
    GameObject& character = Object("Character", {0.0f, 0.0f, 0.0f});
    RagdollActivator& activator = Activator();
    activator.Ragdoll = figure;
    activator.sittingCharacter = character;
    for (int i = 0; i < 2; ++i) {
        GameObject& bone = Object("Limb" + std::to_string(i), {0.0f, 0.0f, 0.0f}, &character);
        bone.GetTransform().SetEulerAngles({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
        activator.normalBones.emplace_back(bone);
    }
    // The swap happens inside the raise: the copy is read on the next line without a frame in
    // between.
    GameManager::OnLevelFail.Raise();
    RagdollBones& copied = *activator.TmpRagdoll()->GetComponent<RagdollBones>();
    ASSERT_EQ(copied.bones.size(), 3u);
    EXPECT_TRUE(Near(copied.bones[0]->GetTransform().Rotation(), activator.normalBones[0]->GetTransform().Rotation()));
    EXPECT_TRUE(Near(copied.bones[1]->GetTransform().Rotation(), activator.normalBones[1]->GetTransform().Rotation()));
    // Two limbs pose bones 0 and 1; bone 2 has no partner and keeps the template's 90 degrees. The
    // bones are siblings, so posing the first two does not turn the third.
    EXPECT_TRUE(Near(copied.bones[2]->GetTransform().Rotation(), bones.bones[2]->GetTransform().Rotation()));
    EXPECT_FALSE(character.ActiveSelf());
    EXPECT_TRUE(activator.TmpRagdoll()->ActiveInHierarchy());
}

class RagdollModelTest : public RagdollTest {
protected:
    // Wires an activator to a real model the way a level needs it. The template is built from the
    // model, and normalBones takes the order of RagdollSourceBones, because the swap pairs bones
    // by index.
    void SetUp() override {
        model = &BuildCharacterModel(scene, State::ManNoMuscle, nullptr);
        model->SetActive(true);
        figure = &BuildRagdollTemplate(scene, *model);
        activator = &Activator();
        activator->Ragdoll = *figure;
        activator->sittingCharacter = *model;
        for (const Ref<GameObject>& bone : RagdollSourceBones(*model)) activator->normalBones.push_back(bone);
    }
    GameObject* model = nullptr;
    GameObject* figure = nullptr;
    RagdollActivator* activator = nullptr;
};

TEST_F(RagdollModelTest, TwoFailsMakeOneRagdollWhereTheCharacterStandsInItsPose) {
    Ground();
    // The activator gets a frame with the character in its first pose, so the pose set below can
    // reach the ragdoll only if it is read at the fail.
    Steps(1);
    // The character has walked on and turned, and swings an arm and a leg.
    model->GetTransform().SetPositionAndRotation({3.0f, 0.0f, 25.0f}, EulerToQuat({0.0f, 40.0f, 0.0f}));
    model->FindChild("Hips/Torso/ArmL")->GetTransform().SetLocalEulerAngles({-50.0f, 0.0f, -7.0f});
    model->FindChild("Hips/LegR")->GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    GameManager::OnLevelFail.Raise();
    GameManager::OnLevelFail.Raise();
    EXPECT_EQ(LiveCopies(), 1);
    GameObject& copy = *activator->TmpRagdoll();
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(3.0f, 0.0f, 25.0f));
    const auto& bones = copy.GetComponent<RagdollBones>()->bones;
    ASSERT_EQ(bones.size(), static_cast<std::size_t>(kRagdollBoneCount));
    const auto sources = RagdollSourceBones(*model);
    // The loop runs over the sources, not the copy's bones: the copy has further bones, such as
    // the forearm at index 7, with no source of the same index.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(bones[i]->Name());
        EXPECT_TRUE(Near(bones[i]->GetTransform().Rotation(), sources[i]->GetTransform().Rotation()));
        EXPECT_LT(glm::distance(bones[i]->GetTransform().Position(), sources[i]->GetTransform().Position()), 1e-4f);
    }
    // The forearm hangs straight on from the swung upper arm, as the model's one-piece arm does.
    EXPECT_TRUE(Near(bones[7]->GetTransform().Rotation(), sources[3]->GetTransform().Rotation()));
    EXPECT_FALSE(model->ActiveSelf());
    // It starts toppling backward about its feet: the head faster than the pelvis.
    const glm::vec3 backward = -model->GetTransform().Forward();
    // No step has run since the fail, so gravity has added nothing yet and these speeds were set
    // by the swap itself. In a topple about the feet speed grows with height; an even push would
    // give a ratio of 1 and fail the 1.5 below.
    const float pelvisSpeed = glm::dot(bones[0]->GetComponent<Rigidbody>()->velocity, backward);
    const float headSpeed = glm::dot(bones[2]->GetComponent<Rigidbody>()->velocity, backward);
    EXPECT_GT(pelvisSpeed, 0.0f);
    EXPECT_GT(headSpeed, 1.5f * pelvisSpeed);

    // 120 steps of 0.02 s are 2.4 seconds of simulation.
    Steps(120);
    for (const auto& bone : bones) EXPECT_TRUE(bone->GetComponent<Rigidbody>()->AttachedCollider() != nullptr);
    for (const auto& bone : bones) {
        // A bone without a joint is passed over, so the check covers just the bones that have one.
        if (auto* joint = bone->GetComponent<CharacterJoint>()) {
            EXPECT_TRUE(joint->IsBuilt()) << bone->Name();
        }
    }
}

TEST_F(RagdollModelTest, PreparationsRemoveEveryCopyOnceAndShowTheCharacter) {
    // The name starts with "Ragdoll " so that LiveCopies() counts the copies of this template too.
    GameObject& falling = scene.CreateTemplate("Ragdoll Falling");
    falling.AddComponent<SphereCollider>().radius = 0.5f;
    falling.AddComponent<Rigidbody>();
    activator->fallingFakeRagdoll = falling;
    Steps(1);
    activator->FakeRagdoll();
    // Compared before a step runs: the call itself gives the body a starting velocity equal to the
    // gravity vector.
    EXPECT_EQ(activator->TmpRagdoll()->GetComponent<Rigidbody>()->velocity, world.Gravity());
    // The fake figure does not count as the fail's ragdoll; if it did, the fail below would make
    // none and the count would stay at 1.
    EXPECT_FALSE(activator->Spawned());
    GameManager::OnLevelFail.Raise();  // the fail's ragdoll replaces the fake figure as the latest copy
    EXPECT_EQ(LiveCopies(), 2);
    // The next level is prepared twice in a row.
    GameManager::OnPrepareLevel.Raise();
    // TmpRagdoll() refers to the latest copy alone, yet both must go. This second raise comes
    // while the removals of the first are still queued, and must not queue them again.
    GameManager::OnPrepareLevel.Raise();
    Steps(1);
    EXPECT_EQ(LiveCopies(), 0);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(activator->Spawned());
    EXPECT_FALSE(ExpectLogged("twice"));
    // And the next fail makes a ragdoll again.
    GameManager::OnLevelFail.Raise();
    EXPECT_EQ(LiveCopies(), 1);
}

TEST_F(RagdollModelTest, AReadyRagdollFallsAfterEveryPreparationFromTheCharactersPoseAndStand) {
    Ground();
    GameObject& holder = scene.CreateObject("Ready ragdolls");
    // The holder is inactive while it is filled. Once it is switched on, the ready copy must stay
    // hidden through its own flag, which the ActiveSelf() check below looks at.
    holder.SetActive(false);
    activator->Ready(*figure, holder);
    activator->Ready(*figure, holder);  // one ready copy per template
    holder.SetActive(true);
    ASSERT_EQ(holder.ChildCount(), 1);
    GameObject& waiting = holder.Child(0);
    EXPECT_FALSE(waiting.ActiveSelf());
    Steps(1);
    // Baseline taken with the ready copy already in the scene, so a copy made or destroyed by the
    // swaps would show as a different count.
    const int objects = scene.ObjectCount();
    const auto sources = RagdollSourceBones(*model);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Round 0 stands at (3, 0, 25) turned 40 degrees with the arm at -50 and the leg at 30;
        // round 1 stands at (-2, 0, 60) turned -30 with the arm at -20 and the leg at -15. With
        // two different stands and poses, values left over from round 0 would fail in round 1.
        const float k = static_cast<float>(round);
        model->GetTransform().SetPositionAndRotation({3.0f - 5.0f * k, 0.0f, 25.0f + 35.0f * k}, EulerToQuat({0.0f, 40.0f - 70.0f * k, 0.0f}));
        model->FindChild("Hips/Torso/ArmL")->GetTransform().SetLocalEulerAngles({-50.0f + 30.0f * k, 0.0f, -7.0f});
        model->FindChild("Hips/LegR")->GetTransform().SetLocalEulerAngles({30.0f - 45.0f * k, 0.0f, 0.0f});
        GameManager::OnLevelFail.Raise();
        // Fatal on a mismatch, because the checks after it read the bones of `waiting`.
        ASSERT_EQ(activator->TmpRagdoll().Get(), &waiting);
        EXPECT_TRUE(waiting.ActiveInHierarchy());
        EXPECT_EQ(scene.ObjectCount(), objects) << "nothing is copied";
        // The second fall starts from the pose as the first did, not from where the first ended.
        const auto& bones = waiting.GetComponent<RagdollBones>()->bones;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            SCOPED_TRACE(bones[i]->Name());
            EXPECT_TRUE(Near(bones[i]->GetTransform().Rotation(), sources[i]->GetTransform().Rotation()));
            EXPECT_LT(glm::distance(bones[i]->GetTransform().Position(), sources[i]->GetTransform().Position()), 1e-4f);
        }
        const glm::vec3 backward = -model->GetTransform().Forward();
        const float pelvisSpeed = glm::dot(bones[0]->GetComponent<Rigidbody>()->velocity, backward);
        EXPECT_GT(pelvisSpeed, 0.0f);
        EXPECT_GT(glm::dot(bones[2]->GetComponent<Rigidbody>()->velocity, backward), 1.5f * pelvisSpeed);
        // In the second round this shows that spin left in the body by the first fall has been
        // cleared.
        EXPECT_LT(glm::length(bones[8]->GetComponent<Rigidbody>()->angularVelocity), 1e-6f);

        Steps(120);  // down on the ground, its joints built
        for (const auto& bone : bones) {
            if (auto* joint = bone->GetComponent<CharacterJoint>()) {
                EXPECT_TRUE(joint->IsBuilt()) << bone->Name();
            }
        }
        GameManager::OnPrepareLevel.Raise();
        // Hidden within the raise and kept for the next fail, where a copied ragdoll would be
        // queued for removal.
        EXPECT_FALSE(waiting.ActiveSelf());
        EXPECT_TRUE(model->ActiveSelf());
        EXPECT_FALSE(activator->Spawned());
        Steps(1);
    }
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(RagdollModelTest, ASecondActivatorRemovesItsOwnObject) {
    GameObject& second = scene.CreateObject("SecondActivator");
    RagdollActivator& other = second.AddComponent<RagdollActivator>();
    other.Ragdoll = *figure;
    other.sittingCharacter = *model;
    // The step carries out the second activator's removal of its object, so that Find() comes back
    // empty.
    Steps(1);
    EXPECT_EQ(RagdollActivator::Instance.Get(), activator);
    EXPECT_EQ(scene.Find("SecondActivator"), nullptr);
    GameManager::OnLevelFail.Raise();
    // Both activators had the same template and character; a second one still listening would have
    // made two copies.
    EXPECT_EQ(LiveCopies(), 1);
}

// Copies the templates directly, without an activator or a fail, so the bodies and joints are
// tested on their own.
TEST_F(RagdollTest, EveryModelsRagdollFallsAndSettlesOnTheGround) {
    Ground();
    for (int s = 0; s < 8; ++s) {
        const auto state = static_cast<State>(s);
        SCOPED_TRACE(s);
        GameObject& model = BuildCharacterModel(scene, state, nullptr);
        GameObject& figure = BuildRagdollTemplate(scene, model);
        GameObject& copy = scene.Copy(figure, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A push forward, as when the runner is stopped mid-stride.
        for (const auto& bone : copy.GetComponent<RagdollBones>()->bones) bone->GetComponent<Rigidbody>()->velocity = {0.0f, 0.0f, 3.0f};
        // 400 steps are 8 seconds, time to fall and come to rest.
        Steps(400);
        float fastest = 0.0f;
        for (const auto& bone : copy.GetComponent<RagdollBones>()->bones) {
            const Rigidbody& body = *bone->GetComponent<Rigidbody>();
            EXPECT_GT(bone->GetTransform().Position().y, -0.05f) << bone->Name();
            EXPECT_LT(bone->GetTransform().Position().y, 2.5f) << bone->Name();  // it fell
            fastest = std::max(fastest, glm::length(body.velocity));
        }
        // The fastest bone decides. The limit is above zero because resting bodies held by joints
        // may still jitter a little.
        EXPECT_LT(fastest, 0.3f);
        // The joints held: every bone still hangs at its joint on its parent bone.
        const auto& rest = figure.GetComponent<RagdollBones>()->bones;
        const auto& fallen = copy.GetComponent<RagdollBones>()->bones;
        // Starts at 1 because bone 0 is the root of the chain: its local position tells where the
        // figure lies, not how far a joint has stretched.
        for (std::size_t i = 1; i < rest.size(); ++i) {
            EXPECT_LT(glm::distance(fallen[i]->GetTransform().LocalPosition(), rest[i]->GetTransform().LocalPosition()), 0.1f)
                << fallen[i]->Name();
        }
        scene.Destroy(copy);
        scene.Destroy(model);
        // Lets the queued removals happen before the next figure is dropped at the same spot.
        Steps(1);
    }
}

}  // namespace
}  // namespace pindrow::testing
