// Removing many objects in one frame: the object list and the children lists keep their order
// (creation order, sibling order), lookups still find the first match, and objects created in the
// frame of a removal land after the survivors.
#include <functional>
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

TEST_F(RemovalTest, ARemovedTreeLeavesAtOnceAndItsMemoryIsFreedOverTheNextFrames) {
    // Counts the components alive, so the test sees when the memory really goes.
    struct Counted : Behaviour<Counted> {
        int* alive = nullptr;
        bool* destroyed = nullptr;
        ~Counted() override {
            if (alive) --*alive;
        }
        void OnDestroy() override { *destroyed = true; }
    };
    constexpr int kObjects = 3000;
    int alive = 0;
    bool lastDestroyed = false;
    GameObject& level = scene.CreateObject("level");
    for (int i = 0; i < kObjects; ++i) {
        Counted& c = scene.CreateObject("piece", &level).AddComponent<Counted>();
        c.alive = &alive;
        c.destroyed = &lastDestroyed;
        ++alive;
    }
    Ref<GameObject> handle = level;
    const int before = scene.ObjectCount();
    scene.Destroy(level);
    Frames(1);
    // Out of the scene at once: hooks ran, the handle is empty, lookups and counts skip it.
    EXPECT_TRUE(lastDestroyed);
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.ObjectCount(), before - kObjects - 1);
    EXPECT_EQ(scene.Find("piece"), nullptr);
    // The memory follows in slices: none of it in the removing frame, all of it a few frames on.
    EXPECT_EQ(alive, kObjects);
    EXPECT_EQ(scene.PendingFrees(), kObjects + 1);
    int frames = 0;
    while (scene.PendingFrees() > 0 && frames < 100) {
        const int waiting = scene.PendingFrees();
        Frames(1);
        ++frames;
        EXPECT_LT(scene.PendingFrees(), waiting);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_LE(frames, 8);

    // Removals every frame: what waits stays within a few frames' worth.
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 100; ++i) scene.CreateObject("spark");
        for (const auto& o : scene.Objects()) {
            if (o->Name() == "spark" && !o->IsDestroyPending()) scene.Destroy(*o);
        }
        Frames(1);
        ASSERT_LE(scene.PendingFrees(), static_cast<int>(Scene::kFreedPerFrame) + 100);
    }
}

TEST_F(RemovalTest, WhatWaitsToBeFreedGoesWithTheScene) {
    int alive = 0;
    struct Counted : Behaviour<Counted> {
        int* alive = nullptr;
        ~Counted() override { --*alive; }
    };
    {
        Scene local(1);
        GameObject& level = local.CreateObject("level");
        for (int i = 0; i < 2000; ++i) {
            local.CreateObject("piece", &level).AddComponent<Counted>().alive = &alive;
            ++alive;
        }
        local.Destroy(level);
        local.Tick(1.0f / 60.0f);
        ASSERT_GT(local.PendingFrees(), 0);
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(RemovalTest, TheHierarchyVersionMovesWhenARootComesOrGoes) {
    // A walk that caches the tree by this version must see new and removed roots too.
    uint64_t version = scene.HierarchyVersion();
    GameObject& root = scene.CreateObject("root");
    EXPECT_NE(scene.HierarchyVersion(), version);
    version = scene.HierarchyVersion();
    scene.Destroy(root);
    Frames(1);
    EXPECT_NE(scene.HierarchyVersion(), version);
    version = scene.HierarchyVersion();
    Frames(1);
    EXPECT_EQ(scene.HierarchyVersion(), version);
}

TEST_F(RemovalTest, TheActiveWalkSeesExactlyTheActiveObjectsInCreationOrder) {
    // ActiveObjects() and the lookups read a byte per object: it must follow every way an
    // object turns active or inactive, and removals and the closing of holes.
    auto activeNames = [&] {
        std::vector<std::string> names;
        for (GameObject* o : scene.ActiveObjects()) names.push_back(o->Name());
        return names;
    };
    auto filteredNames = [&] {
        std::vector<std::string> names;
        for (const auto& o : scene.Objects()) {
            if (o->ActiveInHierarchy()) names.push_back(o->Name());
        }
        return names;
    };
    GameObject& tmpl = scene.CreateTemplate("tmpl");
    scene.CreateObject("tmpl child", &tmpl).SetTag("Meta");
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c");
    c.SetTag("Meta");
    GameObject& d = scene.CreateObject("d");
    const std::vector<std::function<void()>> steps = {
        [&] { a.SetActive(false); },                 // a and b below it
        [&] { b.SetParent(&c); },                    // b leaves the inactive a
        [&] { scene.Copy(tmpl).SetName("copy"); },   // a copy lands active, its child too
        [&] { scene.Destroy(c); },                   // c and b go at the end of the frame
        [&] { a.SetActive(true); },
        [&] { d.SetParent(&tmpl); },                 // into the asset container: inactive
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        EXPECT_EQ(activeNames(), filteredNames());
        Frames(1);
        EXPECT_EQ(activeNames(), filteredNames());
    }
    EXPECT_THAT(activeNames(), ElementsAre("a", "copy", "tmpl child"));
    EXPECT_EQ(scene.FindWithTag("Meta"), scene.Find("copy")->FindChild("tmpl child"));
    EXPECT_EQ(scene.Find("d"), nullptr);
}

}  // namespace
}  // namespace pindrow::testing
