// Removing many objects in one frame: the object list and the children lists keep their order
// (creation order, sibling order), lookups still find the first match, and objects created in the
// frame of a removal land after the survivors.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

using ::testing::ElementsAre;

class RemovalTest : public SceneTest {
protected:
    Calls calls;  // outlives the scene, whose teardown still calls hooks
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (const auto& o : scene.Objects()) {
            if (!o->Parent() && o.get() != &scene.Assets() && o->Name() != "<staging>") names.push_back(o->Name());
        }
        return names;
    }
    static std::vector<std::string> ChildNames(const GameObject& parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i).Name());
        return names;
    }
};

TEST_F(RemovalTest, RemovingEveryOtherObjectKeepsTheRestInOrder) {
    GameObject& holder = scene.CreateObject("holder");
    std::vector<GameObject*> roots, children;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(&scene.CreateObject("r" + std::to_string(i)));
        roots.back()->SetTag(i % 3 == 2 ? "Meta" : "");
        children.push_back(&scene.CreateObject("c" + std::to_string(i), &holder));
    }
    const int before = scene.ObjectCount();
    for (int i = 0; i < 6; i += 2) {
        scene.Destroy(*roots[i]);
        scene.Destroy(*children[i]);
    }
    // The first "Meta" in creation order is r2, which goes; r5 is the next.
    Frames(1);
    EXPECT_EQ(scene.ObjectCount(), before - 6);
    EXPECT_THAT(RootNames(), ElementsAre("holder", "r1", "r3", "r5"));
    EXPECT_THAT(ChildNames(holder), ElementsAre("c1", "c3", "c5"));
    EXPECT_EQ(scene.FindWithTag("Meta"), roots[5]);
    EXPECT_EQ(holder.FindChild("c3"), children[3]);

    // Removal and creation in one frame: the new objects come after the survivors.
    struct Swapper : Behaviour<Swapper> {
        Ref<GameObject> victim;
        Ref<GameObject> holder;
        void OnFrame() override {
            if (!victim) return;
            GetScene().Destroy(victim);
            victim = {};
            GetScene().CreateObject("late", holder.Get()).SetTag("Meta");
        }
    };
    auto& swapper = holder.AddComponent<Swapper>();
    swapper.victim = Ref<GameObject>(children[1]);
    swapper.holder = Ref<GameObject>(&holder);
    scene.Destroy(*roots[5]);
    Frames(1);
    EXPECT_THAT(RootNames(), ElementsAre("holder", "r1", "r3"));
    EXPECT_THAT(ChildNames(holder), ElementsAre("c3", "c5", "late"));
    EXPECT_EQ(scene.FindWithTag("Meta"), holder.FindChild("late"));
}

TEST_F(RemovalTest, HooksDuringARemovalSeeTheChildrenThatAreLeft) {
    // Each removed child's OnDestroy counts its parent's children: the ones removed before it
    // in the same flush are gone already, as they would be with one removal per frame.
    struct Counter : Behaviour<Counter> {
        std::vector<int>* seen = nullptr;
        void OnDestroy() override {
            if (GameObject* parent = GetObject().Parent()) seen->push_back(parent->ChildCount());
        }
    };
    std::vector<int> seen;
    GameObject& holder = scene.CreateObject("holder");
    std::vector<GameObject*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(&scene.CreateObject("c" + std::to_string(i), &holder));
        children.back()->AddComponent<Counter>().seen = &seen;
    }
    for (GameObject* c : children) scene.Destroy(*c);
    Frames(1);
    EXPECT_THAT(seen, ElementsAre(4, 3, 2, 1));
    EXPECT_EQ(holder.ChildCount(), 0);
}

TEST_F(RemovalTest, ActivationReachesEveryChildWhenAHookReadsTheChildren) {
    // A child that left leaves a hole; a hook that counts its siblings during the activation
    // must not make the walk skip the next one.
    struct Counting : Behaviour<Counting> {
        void OnEnable() override { GetObject().Parent()->ChildCount(); }
    };
    GameObject& holder = scene.CreateObject("holder");
    GameObject& leaving = scene.CreateObject("leaving", &holder);
    scene.CreateObject("first", &holder).AddComponent<Counting>();
    scene.CreateObject("second", &holder).AddComponent<Recorder>(&calls, "second");
    holder.SetActive(false);
    leaving.SetParent(nullptr);
    calls.clear();
    holder.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("second.enable"));
    EXPECT_THAT(ChildNames(holder), ElementsAre("first", "second"));
}

}  // namespace
}  // namespace pindrow::testing
