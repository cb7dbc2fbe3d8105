// Animators on small limb rigs in a headless scene: parameter hashing, transitions on
// conditions, triggers consumed once, the run cycle rotating limbs at a rate set by "Speed",
// blending, and the character controller through the moments of a level.
#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/character_animation.h"
#include "platform/core/game_object.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// These hashes address parameters by name in the ready-made character controller, which the tests
// below never build themselves. The names must match that controller's spelling exactly, since a
// hash it does not know is ignored rather than rejected.
const int kSpeed = Animator::StringToHash("Speed");
const int kMan = Animator::StringToHash("Man");
const int kDie = Animator::StringToHash("Die");
const int kIdle = Animator::StringToHash("Idle");
const int kDance = Animator::StringToHash("Dance");
const int kChange = Animator::StringToHash("ChangeCharacter");

// Angle in degrees of a rotation (0 for identity).
float Degrees(glm::quat q) { return glm::degrees(2.0f * std::acos(std::clamp(std::fabs(q.w), 0.0f, 1.0f))); }

// Gives each test a fresh rig. Limbs get positions but no rotation, so at rest they stand at
// identity and Degrees reads directly as the angle an animator has added.
class AnimatorTest : public SceneTest {
protected:
    // A model root with the documented limb hierarchy: Hips → Torso → Head/ArmL/ArmR, Hips → LegL/LegR.
    GameObject& BuildModel(const char* name = "model", bool asTemplate = false) {
        GameObject& root = asTemplate ? scene.CreateTemplate(name) : scene.CreateObject(name);
        GameObject& hips = scene.CreateObject("Hips", &root);
        // This height is the hips' rest position, which the level test uses as its measure of
        // standing and lying.
        hips.GetTransform().SetLocalPosition({0, 2.5f, 0});
        GameObject& torso = scene.CreateObject("Torso", &hips);
        torso.GetTransform().SetLocalPosition({0, 0.3f, 0});
        scene.CreateObject("Head", &torso).GetTransform().SetLocalPosition({0, 1.6f, 0});
        scene.CreateObject("ArmL", &torso).GetTransform().SetLocalPosition({-0.8f, 1.4f, 0});
        scene.CreateObject("ArmR", &torso).GetTransform().SetLocalPosition({0.8f, 1.4f, 0});
        scene.CreateObject("LegL", &hips).GetTransform().SetLocalPosition({-0.35f, 0, 0});
        scene.CreateObject("LegR", &hips).GetTransform().SetLocalPosition({0.35f, 0, 0});
        return root;
    }
    // The path is relative to the root, with slashes between names. The result of FindChild is
    // dereferenced at once, so the path must name an existing limb.
    Transform& Limb(GameObject& root, std::string_view path) { return root.FindChild(path)->GetTransform(); }
};

TEST(AnimatorHashTest, SameNameSameHashDistinctNamesDistinct) {
    // The constexpr variable forces the hash to be evaluated by the compiler. The next line hashes
    // a string joined at run time, so the two ways of computing it are held to the same value.
    static constexpr int compileTime = Animator::StringToHash("Speed");
    EXPECT_EQ(compileTime, Animator::StringToHash(std::string("Spe") + "ed"));
    // The list includes near misses: a change of case, a trailing space and the empty name must
    // each hash differently from the rest.
    const char* names[] = {"Speed", "Man", "Die", "Idle", "Dance", "ChangeCharacter", "speed", "Speed ", "", "Run", "Jump"};
    for (const char* a : names) {
        for (const char* b : names) {
            // Going through string_view compares the text, not the pointers, so a name is skipped
            // only against itself.
            if (std::string_view(a) == b) continue;
            EXPECT_NE(Animator::StringToHash(a), Animator::StringToHash(b)) << a << " / " << b;
        }
    }
}

TEST_F(AnimatorTest, TransitionsFireOnTheirConditionsAndBlend) {
    auto c = std::make_shared<AnimatorController>();
    const int level = c->AddParameter("Level", AnimatorParameterType::Float);
    const int flag = c->AddParameter("Flag", AnimatorParameterType::Bool);
    const int a = c->AddState("A", ProceduralClip::Idle());
    const int b = c->AddState("B", ProceduralClip::Dance());
    // The variable is d because c already holds the controller; the state's own name is "C".
    const int d = c->AddState("C", ProceduralClip::Idle());
    // Chained When calls are combined with "and".
    c->AddTransition(a, b, 0.5f).When(level, ConditionMode::Greater, 2.0f).When(flag, ConditionMode::IsTrue);
    c->AddTransition(b, d, 0.0f).When(level, ConditionMode::Less, 1.0f).ExitAt(0.5f);
    Animator& anim = BuildModel().AddComponent<Animator>(c);

    struct Step {
        float level;
        bool flag;
        const char* state;
    };
    // Both conditions must hold; a float threshold is strict.
    for (Step s : {Step{3.0f, false, "A"}, Step{2.0f, true, "A"}, Step{2.5f, true, "A"}}) {
        // The rows fail or pass in turn: 3.0 with the flag off lacks the flag, 2.0 is not greater
        // than 2.0, and 2.5 with the flag on fires. The last row still expects "A" because the
        // source state stays current while a blend runs.
        anim.SetFloat(level, s.level);
        anim.SetBool(flag, s.flag);
        Frames(1);
        EXPECT_EQ(anim.CurrentStateName(), s.state) << s.level << " " << s.flag;
    }
    // The last step fired A → B: it blends for 0.5 s, then B is current.
    EXPECT_TRUE(anim.IsInTransition());
    EXPECT_EQ(anim.NextState(), b);
    // 31 frames are about 0.517 s, just past the 0.5 s blend.
    Frames(31);
    EXPECT_FALSE(anim.IsInTransition());
    EXPECT_EQ(anim.CurrentState(), b);
    // B → C waits for its exit time (half of B's one-second clip) even once Level is low.
    anim.SetFloat(level, 0.0f);
    Frames(1);
    EXPECT_EQ(anim.CurrentState(), d) << "B ran 0.5 s during the blend, so its exit time has passed";
    EXPECT_EQ(anim.GetFloat(level), 0.0f);
    EXPECT_TRUE(anim.HasParameter(flag));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFiresAndOnlyOnce) {
    auto c = std::make_shared<AnimatorController>();
    const int go = c->AddParameter("Go", AnimatorParameterType::Trigger);
    const int rest = c->AddState("Rest", std::nullopt);
    const int pop = c->AddState("Pop", ProceduralClip::Pop(0.2f));
    // This transition can also start from Pop itself, so a trigger left set would keep re-entering
    // Pop and the later checks for Rest would fail.
    c->AddTransition(kAnyState, pop, 0.0f).When(go, ConditionMode::IsTrue).ToSelf();
    // With no condition, the exit time alone ends Pop, after one full play of its clip.
    c->AddTransition(pop, rest, 0.0f).ExitAt(1.0f);
    Animator& anim = BuildModel().AddComponent<Animator>(c);
    Frames(1);

    anim.SetTrigger(go);
    EXPECT_TRUE(anim.GetBool(go));
    Frames(1);
    EXPECT_EQ(anim.CurrentStateName(), "Pop");
    EXPECT_FALSE(anim.GetBool(go)) << "the firing transition clears its trigger";
    Frames(30);
    EXPECT_EQ(anim.CurrentStateName(), "Rest") << "a consumed trigger does not fire again";
    Frames(30);
    EXPECT_EQ(anim.CurrentStateName(), "Rest");

    anim.SetTrigger(go);
    // Set and reset happen with no frame between them, so no transition gets to see the trigger.
    anim.ResetTrigger(go);
    Frames(1);
    EXPECT_EQ(anim.CurrentStateName(), "Rest") << "a reset trigger fires nothing";
    EXPECT_EQ(anim.CurrentState(), rest);
}

TEST_F(AnimatorTest, RunCycleSwingsTheLegsAtARateScaledBySpeed) {
    auto c = std::make_shared<AnimatorController>();
    // The default of 1 is what the slow model runs at, as its parameter is never set.
    const int speed = c->AddParameter("Speed", AnimatorParameterType::Float, 1.0f);
    c->AddState("Run", ProceduralClip::Run(1.0f), 1.0f, speed);
    GameObject& slow = BuildModel("slow");
    GameObject& fast = BuildModel("fast");
    Animator& a = slow.AddComponent<Animator>(c);
    Animator& b = fast.AddComponent<Animator>(c);
    // Both animators share one controller, but parameter values belong to the animator, so this
    // leaves the slow model alone.
    b.SetFloat(speed, 2.0f);
    const glm::quat restLeg = Limb(slow, "Hips/LegL").LocalRotation();

    Frames(15);  // a quarter of the slow cycle: the legs at their widest
    // 15 frames at 1/60 s are 0.25 s: a quarter of the one-second cycle at speed 1, and half of it
    // at speed 2.
    EXPECT_NEAR(a.NormalizedTime(), 0.25f, 0.02f);
    EXPECT_NEAR(b.NormalizedTime(), 0.5f, 0.03f);
    const glm::quat left = Limb(slow, "Hips/LegL").LocalRotation();
    const glm::quat right = Limb(slow, "Hips/LegR").LocalRotation();
    // Multiplying by the inverse of the rest rotation leaves just the swing away from rest.
    EXPECT_GT(Degrees(glm::inverse(restLeg) * left), 20.0f);
    // Opposite legs swing opposite ways about the same axis.
    EXPECT_NEAR(glm::eulerAngles(left).x, -glm::eulerAngles(right).x, 1e-3f);
    // Half way through its cycle the fast model's legs pass each other again.
    EXPECT_LT(Degrees(Limb(fast, "Hips/LegL").LocalRotation()), 3.0f);

    b.SetFloat(speed, 0.0f);
    // One frame runs with the new speed before the reference pose is taken. With time standing
    // still the same pose is computed each frame, so exact equality can be asked for.
    Frames(1);
    const glm::quat frozen = Limb(fast, "Hips/LegL").LocalRotation();
    Frames(10);
    EXPECT_EQ(Limb(fast, "Hips/LegL").LocalRotation(), frozen) << "Speed 0 holds the pose";
}

TEST_F(AnimatorTest, BlendingIsContinuousAcrossATransition) {
    auto c = std::make_shared<AnimatorController>();
    const int flag = c->AddParameter("Flag", AnimatorParameterType::Bool);
    const int idle = c->AddState("Idle", std::nullopt);
    const int dance = c->AddState("Dance", ProceduralClip::Dance());
    c->AddTransition(idle, dance, 0.5f).When(flag, ConditionMode::IsTrue);
    GameObject& model = BuildModel();
    Animator& anim = model.AddComponent<Animator>(c);
    Frames(1);
    anim.SetBool(flag, true);
    // Starting from 0, the arm's angle at rest, makes the first blended frame count as a step too.
    float last = 0.0f;
    float biggestStep = 0.0f;
    // 40 frames are about 0.67 s, which covers the whole 0.5 s blend and some of the dance after
    // it.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        float now = Degrees(Limb(model, "Hips/Torso/ArmL").LocalRotation());
        // A snap straight to the raised pose would show here as one step of over 60°, far beyond
        // the 15° allowed.
        biggestStep = std::max(biggestStep, std::fabs(now - last));
        last = now;
    }
    EXPECT_GT(last, 60.0f) << "the arms end up raised";
    EXPECT_LT(biggestStep, 15.0f) << "no jump from rest to the raised pose";
}

TEST_F(AnimatorTest, CharacterControllerFollowsTheMomentsOfALevel) {
    GameObject& model = BuildModel();
    Animator& anim = model.AddComponent<Animator>(MakeCharacterController());
    // Read before the first frame, while no clip has moved the hips.
    const float restHipsY = Limb(model, "Hips").LocalPosition().y;
    // About 0.67 s, for the blends to finish before a state is checked. One animator goes through
    // all the moments, so each step starts from the state the one before left and their order
    // matters.
    auto settle = [&] { Frames(40); };

    // Prepared: idle, standing speed.
    anim.SetBool(kDance, false);
    anim.SetFloat(kSpeed, 0.4f);
    anim.SetBool(kMan, true);
    anim.SetBool(kDie, false);
    anim.SetBool(kIdle, true);
    settle();
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
    // Started: runs.
    anim.SetFloat(kSpeed, 1.5f);
    anim.SetBool(kIdle, false);
    settle();
    EXPECT_EQ(anim.CurrentStateName(), "Run");
    // A model switch pops the root's scale and settles back to 1.
    anim.ResetTrigger(kChange);
    anim.SetTrigger(kChange);
    float biggest = 1.0f;
    // Stepped frame by frame instead of with settle, because the peak of the pop lies between its
    // start and end and would be missed.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        biggest = std::max(biggest, model.GetTransform().LocalScale().x);
    }
    EXPECT_GT(biggest, 1.1f);
    EXPECT_FLOAT_EQ(model.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(anim.CurrentStateName(0), "Run") << "the pop plays on its own layer";
    // Layer 1 is back in its empty state, so the pop has ended within the 30 frames.
    EXPECT_EQ(anim.CurrentStateName(1), "Empty");
    // Won above 0.85: dances; a later fail: dies and lies low.
    anim.SetFloat(kSpeed, 0.0f);
    anim.SetBool(kDance, true);
    settle();
    EXPECT_EQ(anim.CurrentStateName(), "Dance");
    // The dance flag is cleared before the fail is raised, so the two do not compete.
    anim.SetBool(kDance, false);
    anim.SetBool(kDie, true);
    settle();
    EXPECT_EQ(anim.CurrentStateName(), "Die");
    // With the hips at 2.5 at rest, they must end below 1.25.
    EXPECT_LT(Limb(model, "Hips").LocalPosition().y, restHipsY * 0.5f);
    EXPECT_GT(Degrees(Limb(model, "Hips").LocalRotation()), 60.0f);
    // The next preparation stands the character up again.
    anim.SetBool(kDie, false);
    anim.SetBool(kIdle, true);
    settle();
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
    // The hips return to their rest height, so the lowering from the death pose does not carry
    // over into later poses.
    EXPECT_NEAR(Limb(model, "Hips").LocalPosition().y, restHipsY, 1e-4f);
    // Won at or below 0.85: stands idle after running.
    anim.SetBool(kIdle, false);
    anim.SetFloat(kSpeed, 2.0f);
    settle();
    // The character was already in "Idle" before this run, so without this stop the last check
    // could pass though it had never left.
    ASSERT_EQ(anim.CurrentStateName(), "Run");
    anim.SetFloat(kSpeed, 0.0f);
    anim.SetBool(kIdle, true);
    settle();
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredWithOneWarning) {
    Animator& anim = BuildModel().AddComponent<Animator>(MakeCharacterController());
    anim.SetFloat(Animator::StringToHash("Missing"), 1.0f);
    anim.SetBool(kSpeed, true);  // a float set as a bool
    // A set of the wrong type is dropped, and the float keeps its default of 0.
    EXPECT_EQ(anim.GetFloat(kSpeed), 0.0f);
    // A matching line is used up when found. Two bad calls came before, so the second search
    // finding nothing shows that they shared one warning.
    EXPECT_TRUE(ExpectLogged("no parameter"));
    EXPECT_FALSE(ExpectLogged("no parameter")) << "reported once per animator";
}

TEST_F(AnimatorTest, CopiesOfATemplateAnimateTheirOwnLimbs) {
    GameObject& tmpl = BuildModel("tmpl", true);
    Animator& source = tmpl.AddComponent<Animator>(MakeCharacterController());
    // Set before copying, so that the copies start with this value; it is checked on one of them
    // below.
    source.SetBool(kMan, false);  // a woman model's own default
    GameObject& a = scene.Copy(tmpl);
    GameObject& b = scene.Copy(tmpl);
    Animator& aa = *a.GetComponent<Animator>();
    // Only the first copy is driven. The second keeps the template's values and stays idle, which
    // would show up any state shared between them.
    aa.SetBool(kIdle, false);
    aa.SetFloat(kSpeed, 1.5f);
    Frames(20);
    EXPECT_FALSE(aa.GetBool(kMan));
    EXPECT_EQ(aa.CurrentStateName(), "Run");
    EXPECT_EQ(b.GetComponent<Animator>()->CurrentStateName(), "Idle");
    // Any clear swing is enough here. If the copies still pointed at the template's limbs, the
    // movement would appear on the template and not on this copy.
    EXPECT_GT(Degrees(Limb(a, "Hips/LegL").LocalRotation()), 1.0f);
    EXPECT_LT(Degrees(Limb(b, "Hips/LegL").LocalRotation()), 1e-3f);
    EXPECT_LT(Degrees(Limb(tmpl, "Hips/LegL").LocalRotation()), 1e-3f) << "the template is never animated";
}

}  // namespace
}  // namespace pindrow::testing
