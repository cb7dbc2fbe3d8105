// Order of lifecycle callbacks: creation, activation, enable/disable, start, destruction, copies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A list of handles, remapped by copies.
class Handles : public Behaviour<Handles> {
public:
    // Passes the whole list to the visitor, through which a copy gets at the handles to remap
    // them.
    void VisitRefs(RefVisitor& visitor) override { visitor(refs); }
    std::vector<Ref<GameObject>> refs;
};

// Recorders added through Add share one call list, so hooks of different objects and components
// appear in a single sequence that a test can compare.
class LifecycleTest : public SceneTest {
protected:
    // No fixed steps unless a test asks for them, so orders stay short.
    LifecycleTest() { scene.time.physicsStep = 1000.0f; }
    Calls calls;
    Recorder& Add(GameObject& o, const std::string& id) { return o.AddComponent<Recorder>(&calls, id); }
    // Returns the hooks recorded so far and leaves the list empty, so the next Take shows only
    // what happened in between. Tests also call it just to drop the setup hooks.
    Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, CreationOfTreeRunsCreateEnableAtOnceAndStartBeforeFirstFrame) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    Add(root, "a");
    Add(child, "b");
    // Added to the root after the child got b, so the expected a, b, c shows that order follows
    // the adding of components and not the tree.
    Add(root, "c");
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.enable", "b.create", "b.enable", "c.create", "c.enable"));
    Frames(1);
    // Starts in enable order; physics has no step yet at 1/60 s (step 0.02 s).
    EXPECT_THAT(Take(), ElementsAre("a.start", "b.start", "c.start", "a.frame", "b.frame", "c.frame", "a.late",
                                    "b.late", "c.late"));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
    GameObject& root = scene.CreateObject("root");
    // Has to come before the components are added: on an active object their create and enable
    // hooks would run inside Add.
    root.SetActive(false);
    GameObject& child = scene.CreateObject("child", &root);
    Add(root, "a");
    Recorder& b = Add(child, "b");
    // Changing the flag of a component that has not been created yet runs no hook; it only decides
    // what activation does later.
    b.SetEnabled(false);
    EXPECT_THAT(Take(), IsEmpty());
    root.SetActive(true);
    // A disabled component is still created, but neither enabled nor started.
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.enable", "b.create"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.start", "a.frame", "a.late"));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesEverythingBelowAndReactivatingEnablesAgain) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    Add(root, "a");
    Recorder& b = Add(child, "b");
    Add(grandchild, "c");
    Frames(1);
    Take();

    root.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("a.disable", "b.disable", "c.disable"));
    EXPECT_TRUE(b.IsEnabled()) << "own enabled flags stay as they are";
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());

    root.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("a.enable", "b.enable", "c.enable"));
    Frames(1);
    // No start hooks appear: they ran in the first frame, and activating again does not repeat
    // them.
    EXPECT_THAT(Take(), ElementsAre("a.frame", "b.frame", "c.frame", "a.late", "b.late", "c.late"));
}

TEST_F(LifecycleTest, EnableAndDisableOneComponent) {
    GameObject& o = scene.CreateObject("o");
    Recorder& a = Add(o, "a");
    Add(o, "b");
    Frames(1);
    Take();
    a.SetEnabled(false);
    a.SetEnabled(false);  // no change, no hook
    EXPECT_THAT(Take(), ElementsAre("a.disable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("b.frame", "b.late"));
    // The enable hook runs inside this call, not at the next frame.
    a.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("a.enable"));
    Frames(1);
    // Re-enabled components join the end of the per-frame order; no second start.
    EXPECT_THAT(Take(), ElementsAre("b.frame", "a.frame", "b.late", "a.late"));
}

TEST_F(LifecycleTest, StartRunsAfterEveryCreationOfTheSameCopy) {
    GameObject& tpl = scene.CreateTemplate("tpl");
    Add(tpl, "a");
    // Created under a template, so this object counts as part of it and its recorder stays silent
    // too.
    GameObject& child = scene.CreateObject("child", &tpl);
    Add(child, "b");
    EXPECT_THAT(Take(), IsEmpty()) << "templates are never created or ticked";
    // The copied recorders keep the id and the call list of the originals, so "a" and "b" below
    // come from the copy.
    scene.Copy(tpl);
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.enable", "b.create", "b.enable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.start", "b.start", "a.frame", "b.frame", "a.late", "b.late"));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
    struct Spawner : Behaviour<Spawner> {
        Calls* calls = nullptr;
        bool done = false;
        void OnFrame() override {
            if (done) return;
            // Limits the spawner to one recorder; without it each further frame would add another.
            done = true;
            // Create and enable run inside this call. Start, frame and late frame wait for the
            // next frame, so even the late phase of the current one passes the newcomer by.
            GetObject().AddComponent<Recorder>(calls, "late-comer");
        }
    };
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Spawner>().calls = &calls;
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("late-comer.create", "late-comer.enable"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("late-comer.start", "late-comer.frame", "late-comer.late"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowAccumulatedTime) {
    // Replaces the fixture's huge step, which would keep physics from running at all.
    scene.time.physicsStep = 0.02f;
    GameObject& o = scene.CreateObject("o");
    Add(o, "a");
    Take();
    Frames(1, 0.05f);  // two fixed steps of 0.02 s, 0.01 s carried over
    EXPECT_THAT(Take(), ElementsAre("a.start", "a.physics", "a.physics", "a.frame", "a.late"));
    Frames(1, 0.01f);  // the carried 0.01 s completes a third step
    EXPECT_THAT(Take(), ElementsAre("a.physics", "a.frame", "a.late"));
    Frames(1, 10.0f);  // a stall is capped
    int steps = 0;
    for (const auto& c : Take()) steps += c == "a.physics";
    // Uncapped, 10 s would give 500 steps of 0.02 s. The limit is read from the scene, so the test
    // follows a change of its value.
    EXPECT_EQ(steps, scene.time.maxPhysicsStepsPerFrame);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    struct Killer : Behaviour<Killer> {
        Ref<GameObject> victim;
        Calls* calls = nullptr;
        void OnFrame() override {
            // False for an empty handle as well as a dead one, so after the Reset below later
            // frames do nothing here.
            if (victim) {
                GetScene().Destroy(victim);
                calls->push_back("destroy-called");
                victim.Reset();
            }
        }
        void OnLateFrame() override { calls->push_back("killer.late"); }
    };
    GameObject& victim = scene.CreateObject("victim");
    GameObject& child = scene.CreateObject("child", &victim);
    Add(victim, "v");
    Add(child, "c");
    // Created after the victim, so the victim's tree has had its frame hooks by the time Destroy
    // is called.
    GameObject& k = scene.CreateObject("killer");
    Killer& killer = k.AddComponent<Killer>();
    killer.victim = victim;
    killer.calls = &calls;
    // Names the child, not the object passed to Destroy, to show that the whole tree below the
    // victim dies with it.
    Ref<GameObject> handle = child;
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("v.create", "v.enable", "c.create", "c.enable", "v.start", "c.start", "v.frame",
                                    "c.frame", "destroy-called", "v.late", "c.late", "killer.late", "v.disable",
                                    "c.disable", "v.destroy", "c.destroy"))
        << "the victim still gets its late frame; disable hooks of the tree, then destroy hooks";
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject& o = scene.CreateObject("o");
    Recorder& a = Add(o, "a");
    Add(o, "b");
    Ref<Recorder> ra = a;
    Frames(1);
    Take();
    // Called between frames, so the component stays in use for the whole next frame and gets its
    // frame and late hooks before it goes.
    scene.Destroy(a);
    EXPECT_TRUE(ra.Alive()) << "alive until the end of the frame";
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.frame", "b.frame", "a.late", "b.late", "a.disable", "a.destroy"));
    EXPECT_FALSE(ra.Alive());
    // Only b is left; destroying a component does not take its object or its neighbours along.
    EXPECT_EQ(o.ComponentCount(), 1);
}

TEST_F(LifecycleTest, CopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject& outside = scene.CreateObject("outside");
    GameObject& tpl = scene.CreateTemplate("tpl");
    GameObject& inner = scene.CreateObject("inner", &tpl);
    Recorder& a = Add(tpl, "a");
    Recorder& b = Add(inner, "b");
    // Both kinds of handle are covered, to an object and to a component, and each must end up at
    // its counterpart in the copy.
    a.target = inner;   // inside the copied tree
    a.peer = b;         // inside
    b.target = outside; // outside
    tpl.GetTransform().SetLocalPosition({1, 2, 3});

    GameObject& parent = scene.CreateObject("parent");
    // With the template at (1, 2, 3), keeping the local position puts the copy at (11, 2, 3) in
    // the world.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& copy = scene.Copy(tpl, &parent);
    GameObject* copyInner = copy.FindChild("inner");
    ASSERT_NE(copyInner, nullptr);
    auto* ca = copy.GetComponent<Recorder>();
    auto* cb = copyInner->GetComponent<Recorder>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(ca, &a);
    EXPECT_EQ(ca->target.Get(), copyInner);
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(cb->target.Get(), &outside);
    EXPECT_EQ(a.target.Get(), &inner) << "the original is untouched";
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(11, 2, 3)) << "local placement kept under the parent";
    EXPECT_TRUE(copy.ActiveInHierarchy());
    // The copy is active although it was made from a template, which itself stays inactive.
    EXPECT_FALSE(tpl.ActiveInHierarchy());
}

TEST_F(LifecycleTest, CopyRemapsOnlyLiveReferencesToTheTreeBeingCopied) {
    // A dead handle whose slot now belongs to an object of the template stays dead.
    GameObject& gone = scene.CreateObject("gone");
    Ref<GameObject> goneRef = gone;
    scene.Destroy(gone);
    // Destruction is finished at the end of a frame; before that the slot is not free for a new
    // object to take.
    Frames(1);
    GameObject& first = scene.CreateTemplate("first");
    GameObject& reborn = scene.CreateObject("reborn", &first);  // slots are reused: one takes gone's
    Recorder& a = Add(first, "a");
    // If the copy matched handles by slot alone, this dead one would come back to life as a handle
    // to an object in the new tree.
    a.target = goneRef;
    // A handle into another tree copied earlier keeps naming the original there.
    GameObject& second = scene.CreateTemplate("second");
    Recorder& b = Add(second, "b");
    b.target = reborn;
    // Handles into another scene are left alone, whichever slots they name.
    Scene other(2);
    std::vector<GameObject*> strangers;
    auto& handles = second.AddComponent<Handles>();
    // Sixteen handles cover a range of slots in the other scene, some of which can coincide with
    // slots of the tree being copied.
    for (int i = 0; i < 16; ++i) {
        strangers.push_back(&other.CreateObject("stranger"));
        handles.refs.emplace_back(strangers.back());
    }

    // Has to be copied before the second template: only then is there a copied counterpart of
    // reborn that b's handle could wrongly be moved to.
    GameObject& firstCopy = scene.Copy(first);
    GameObject& secondCopy = scene.Copy(second);
    const auto* ca = firstCopy.GetComponent<Recorder>();
    ASSERT_NE(ca, nullptr);
    EXPECT_FALSE(ca->target.Alive());
    // Dead but not empty: the copy carries the handle over as it was instead of clearing it.
    EXPECT_FALSE(ca->target.IsEmpty());
    const auto* cb = secondCopy.GetComponent<Recorder>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->target.Get(), &reborn);
    EXPECT_NE(firstCopy.FindChild("reborn"), &reborn);
    const auto* copiedHandles = secondCopy.GetComponent<Handles>();
    ASSERT_NE(copiedHandles, nullptr);
    // The copied list keeps its order, so entry i must still name stranger i.
    for (std::size_t i = 0; i < strangers.size(); ++i) EXPECT_EQ(copiedHandles->refs[i].Get(), strangers[i]) << i;
}

TEST_F(LifecycleTest, SceneLoadRemovesAllButKeptObjects) {
    GameObject& kept = scene.CreateObject("kept");
    scene.KeepAcrossLoads(kept);
    GameObject& gone = scene.CreateObject("gone");
    Add(gone, "g");
    Ref<GameObject> goneRef = gone;
    GameObject& tpl = scene.CreateTemplate("tpl");
    bool built = false;
    // The callback receives the scene to fill. Finding "fresh" afterwards shows that what it
    // creates is not swept away with the old objects.
    scene.LoadScene([&](Scene& s) {
        built = true;
        s.CreateObject("fresh");
    });
    Frames(1);
    EXPECT_TRUE(built);
    EXPECT_FALSE(goneRef.Alive());
    EXPECT_NE(scene.Find("kept"), nullptr);
    EXPECT_NE(scene.Find("fresh"), nullptr);
    // Templates are looked up below Assets(), where CreateTemplate puts them.
    EXPECT_EQ(scene.Assets().FindChild("tpl"), &tpl) << "templates survive loads";
}

TEST_F(LifecycleTest, FindWithTagSkipsInactiveAndTemplates) {
    GameObject& tpl = scene.CreateTemplate("tpl");
    tpl.SetTag("Meta");
    GameObject& a = scene.CreateObject("a");
    a.SetTag("Meta");
    a.SetActive(false);
    // Both objects with the tag are passed over here, one for being a template and the other for
    // being inactive.
    EXPECT_EQ(scene.FindWithTag("Meta"), nullptr);
    GameObject& b = scene.CreateObject("b");
    b.SetTag("Meta");
    EXPECT_EQ(scene.FindWithTag("Meta"), &b);
    a.SetActive(true);
    // a was activated after b but created before it, and creation decides.
    EXPECT_EQ(scene.FindWithTag("Meta"), &a) << "first in creation order";
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    GameObject& o = scene.CreateObject("o");
    Add(o, "a");
    Take();
    o.SetParent(&off);
    EXPECT_THAT(Take(), ElementsAre("a.disable"));
    // Without a parent the object no longer depends on the inactive one, so it is enabled at once;
    // it was created earlier, so no create hook runs again.
    o.SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("a.enable"));
}

TEST_F(LifecycleTest, TeardownRunsDisableAndDestroyHooks) {
    GameObject& o = scene.CreateObject("o");
    Add(o, "a");
    Take();
    // Tears down the scene, and the hooks run before this call returns. No frame has run, so a
    // component that never started still gets its disable and destroy hooks.
    owned.reset();
    EXPECT_THAT(calls, ElementsAre("a.disable", "a.destroy"));
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreTicked) {
    GameObject& o = scene.CreateObject("o");
    Quiet& q = o.AddComponent<Quiet>();
    EXPECT_EQ(q.HookMask(), 0u);
    Recorder& r = Add(o, "r");
    // The mask lists only hooks that run repeatedly; create, enable, start, disable and destroy
    // are reported by the recorder too but have no bit in it.
    EXPECT_EQ(r.HookMask(), kHookPhysicsStep | kHookFrame | kHookLateFrame);
}

}  // namespace
}  // namespace pindrow::testing
